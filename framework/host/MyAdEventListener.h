#pragma once

#include "framework/host/IConnectorAdEventListener.h"

// Shows and hides the host's ad banners: each request is one call of a static method of the host
// class JniInterface.
class MyAdEventListener : public IConnectorAdEventListener {
public:
    ~MyAdEventListener() override;

    void showAdTop() override;
    void hideAdTop() override;
    void showAdBottom() override;
    void hideAdBottom() override;
};
