#pragma once
// The game's pages in the two app stores, for comments and ratings.
#include <string>

#include "platform/engine.h"

class AppRateManager : public Behaviour {
public:
    // Without the store app installed the start fails and nothing else happens.
    void Myket_Comment_and_Rate();
    void Caffe_Comment_and_Rate();
    void OpenUrl(std::string url);

    static void Describe(TypeBuilder<AppRateManager>& t);
};
