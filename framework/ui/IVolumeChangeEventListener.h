#pragma once

class AUIVolumeController;

// Told by a volume controller about every change made with its buttons; the new volume is the
// controller's step, 0 to 10.
class IVolumeChangeEventListener {
public:
    virtual ~IVolumeChangeEventListener();
    virtual void onChangeVolumeUp(AUIVolumeController* controller, int volume) = 0;
    virtual void onChangeVolumeDown(AUIVolumeController* controller, int volume) = 0;
};
