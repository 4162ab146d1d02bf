#include "RouterFixture.h"
