#include "splash/SdkLogInDialog.h"

#include "splash/SdkSignIn.h"

void SdkLogInDialog::init() {
    bind(kLayout, kWidgets);
    sdksignin::startSignIn();
}
