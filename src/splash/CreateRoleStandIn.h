// The scene an account without a role on the chosen server goes to, until role creation is
// built: it says that the role is missing and takes no input.
#pragma once

#include "base/Screen.h"
#include "engine/scene/Scene.h"

class CreateRoleStandIn : public kit::Screen<CreateRoleStandIn, engine::Scene> {
public:
    const char* typeName() const override { return "CreateRoleStandIn"; }

private:
    friend class kit::Screen<CreateRoleStandIn, engine::Scene>;
    void init();
};
