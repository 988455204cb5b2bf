#pragma once

// The host's ad banners, at the top and at the bottom of the screen.
class IConnectorAdEventListener {
public:
    virtual ~IConnectorAdEventListener();

    virtual void showAdTop() = 0;
    virtual void hideAdTop() = 0;
    virtual void showAdBottom() = 0;
    virtual void hideAdBottom() = 0;
};
