#pragma once

// Told by the option layer when it closes (OK, Cancel or the back key).
class IOptionLayerCloseEventListener {
public:
    virtual ~IOptionLayerCloseEventListener();
    virtual void onOptionLayerClose() = 0;
};
