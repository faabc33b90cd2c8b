/*
 * Switches raylib's event waiting on or off before a frame, after asking the registered checks;
 * the setting holds until the next switch.
 */
#include "event_waiting.h"

#include <algorithm>
#include <vector>

#include "raylib.h"

namespace {

std::vector<Pending_work_check>& pending_work_checks() {
    // Built on first use, so a registration during another file's static initialisation still
    // finds the list ready.
    static std::vector<Pending_work_check> checks;
    return checks;
}

bool work_is_pending() {
    const std::vector<Pending_work_check>& checks = pending_work_checks();
    // Stops at the first true answer, so later checks may go uncalled.
    return std::any_of(checks.begin(), checks.end(),
                       [](Pending_work_check has_pending_work) { return has_pending_work(); });
}

}  // namespace

void poll_while(Pending_work_check has_pending_work) {
    std::vector<Pending_work_check>& checks = pending_work_checks();
    if (has_pending_work != nullptr &&
        std::find(checks.begin(), checks.end(), has_pending_work) == checks.end()) {
        checks.push_back(has_pending_work);
    }
}

void wait_for_player_events() {
    if (work_is_pending()) {
        DisableEventWaiting();
    } else {
        EnableEventWaiting();
    }
}

void keep_polling() {
    DisableEventWaiting();
}
