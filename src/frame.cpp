/*
 * Wraps a screen's drawing in one raylib frame and decides, before that frame begins, whether its
 * end sleeps for an event or polls. A waiting loop calls wait_in_next_frame, then draw_frame,
 * which uses up the wait. The prompt, the wait flag and the pending-work checks sit in one static
 * state shared by the functions here.
 */
#include "frame.h"

#include <algorithm>
#include <utility>

#include "fight_account.h"
#include "raylib.h"
#include "standard_streams.h"

namespace {

struct Frame_state {
    Frame_prompt prompt;
    bool wait_said = false;  // by wait_in_next_frame, for the next frame alone
    std::vector<Pending_work_check> pending_work_checks;
};

Frame_state& frame_state() {
    static Frame_state state;
    return state;
}

bool work_is_pending() {
    const std::vector<Pending_work_check>& checks = frame_state().pending_work_checks;
    return std::any_of(checks.begin(), checks.end(),
                       [](Pending_work_check has_pending_work) { return has_pending_work(); });
}

// A wait added to the enumeration counts as the player's unless it is excluded here.
bool waits_for_the_player(Frame_wait wait) {
    return wait != Frame_wait::NONE && wait != Frame_wait::ENNEMY_TURN &&
           wait != Frame_wait::COMBAT_RESULT;
}

// Takes the wait said for this frame, so that the next one polls unless it is said again.
void decide_event_waiting() {
    Frame_state& state = frame_state();
    const bool wait_said = std::exchange(state.wait_said, false);
    if (wait_said && waits_for_the_player(state.prompt.wait) && !work_is_pending()) {
        EnableEventWaiting();
    } else {
        // raylib keeps event waiting on between frames, so a polling frame must turn it off.
        DisableEventWaiting();
    }
}

}  // namespace

void wait_in_next_frame(Frame_prompt prompt) {
    set_frame_prompt(std::move(prompt));
    frame_state().wait_said = true;
}

void set_frame_prompt(Frame_prompt prompt) {
    frame_state().prompt = std::move(prompt);
}

const Frame_prompt& frame_prompt() {
    return frame_state().prompt;
}

void poll_while(Pending_work_check has_pending_work) {
    std::vector<Pending_work_check>& checks = frame_state().pending_work_checks;
    // A null check is ignored, since work_is_pending calls its entries untested.
    if (has_pending_work != nullptr &&
        std::find(checks.begin(), checks.end(), has_pending_work) == checks.end()) {
        checks.push_back(has_pending_work);
    }
}

void draw_frame(const Drawing& draw_screen, const Drawing& draw_account) {
    watch_standard_output();
    // Decided before EndDrawing, where raylib sleeps or polls, and after the held lines were sent,
    // so the checks see what is still pending.
    decide_event_waiting();
    BeginDrawing();
    ClearBackground(BLACK);
    draw_screen();
    if (draw_account) {
        draw_account();
    }
    draw_card();
    EndDrawing();
}
