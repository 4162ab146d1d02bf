/*
 * Binds the waiting layout and starts the SDK sign-in whether or not the binding succeeds.
 */
#include "splash/SdkLogInDialog.h"

#include "splash/SdkSignIn.h"

void SdkLogInDialog::init() {
    bind(kFiles.layout, kWidgets);
    sdksignin::startSignIn();
}
