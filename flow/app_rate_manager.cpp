/*
 * Sends the player to a store's page for the game through an Android intent aimed at that store's
 * app, or opens a given address.
 */
#include "flow/app_rate_manager.h"

#include "platform/android.h"

void AppRateManager::Myket_Comment_and_Rate() {
    AndroidIntent intent;
    intent.action = "ACTION_VIEW";
    intent.data = Android::ParseUri("myket://comment?id=com.Velmont.Torvel2");
    // Naming the package keeps other apps from answering the intent.
    intent.package = "ir.mservices.market";
    Android::StartActivity(intent);
}

void AppRateManager::Caffe_Comment_and_Rate() {
    AndroidIntent intent;
    // The action differs from the other store's, where the address itself asks for the comment
    // page.
    intent.action = "ACTION_EDIT";
    intent.data = Android::ParseUri("bazaar://details?id=com.Velmont.Torvel2");
    intent.package = "com.farsitel.bazaar";
    Android::StartActivity(intent);
}

void AppRateManager::OpenUrl(std::string url) { Application::OpenURL(url); }

void AppRateManager::Describe(TypeBuilder<AppRateManager>& t) {
    t.Op("Myket_Comment_and_Rate", &AppRateManager::Myket_Comment_and_Rate);
    t.Op("Caffe_Comment_and_Rate", &AppRateManager::Caffe_Comment_and_Rate);
    t.Op("OpenUrl", &AppRateManager::OpenUrl);
}
