#include "splash/SdkData.h"

SdkData sdkData;
