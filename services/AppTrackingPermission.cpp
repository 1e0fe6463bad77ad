/*
 * Writes one fixed diagnostic line at start and does nothing else.
 */
#include "services/AppTrackingPermission.h"

#include "platform/Log.h"

void AppTrackingPermission::Start() {
    ww::Log::Info(LEFT_ALONE_LINE);
}
