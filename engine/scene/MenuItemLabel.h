#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/MenuItem.h"

namespace engine {

// An item shown by a text label; scales up slightly while held.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, const Callback& callback);
    bool initWithLabel(Node* label, const Callback& callback);
    Node* getLabel() const { return label; }
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Node* label = nullptr;  // child
    float originalScale = 1;
};

} // namespace engine
