/*
 * Holds the program's single AppProfile in a function-local static, which SetAppProfile replaces
 * whole.
 */
#include "framework/app_profile.h"

#include <utility>

namespace {
AppProfile& Profile() {
    static AppProfile profile;
    return profile;
}
}  // namespace

void SetAppProfile(AppProfile profile) {
    Profile() = std::move(profile);
}

const AppProfile& GetAppProfile() {
    return Profile();
}
