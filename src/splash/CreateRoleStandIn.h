// The scene an account without a role on the chosen server goes to, until role creation is
// built: it says that the role is missing and takes no input.
#pragma once

#include <memory>

#include "engine/scene/Scene.h"

class CreateRoleStandIn : public engine::Scene {
public:
    static std::shared_ptr<CreateRoleStandIn> create();
    const char* typeName() const override { return "CreateRoleStandIn"; }
};
