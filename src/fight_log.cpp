#include "fight_log.h"

#include <iostream>
#include <streambuf>
#include <utility>

namespace {

// More than the window ever shows at once; the rest is dropped, oldest first.
const std::size_t KEPT_LINES = 64;

// Hands every byte to the buffer it stands in front of, unchanged and at once, and each whole
// line, without its line end, to keep_line. It buffers nothing itself, so what the game wrote
// is written when the game writes it, and std::cout sees the wrapped buffer's answers.
struct Line_tee : std::streambuf {
    std::streambuf* wrapped = nullptr;
    std::string partial;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override { return wrapped != nullptr ? wrapped->pubsync() : 0; }
};

struct Fight_log {
    Line_tee tee;
    bool window_tells = false;
    std::optional<bool> chosen_at_start;
    std::deque<Fight_line> lines;
    std::size_t changes = 0;
    bool echoing = false;
    bool printing_book = false;
    bool book_shown = false;
    Line_listener listener = nullptr;
};

// Never destroyed: std::cout may still flush through the tee while the program ends, after
// the objects of static storage are gone.
Fight_log& fight_log() {
    static Fight_log* const log = new Fight_log();
    return *log;
}

void keep(Fight_line line) {
    Fight_log& log = fight_log();
    log.lines.push_back(std::move(line));
    if (log.lines.size() > KEPT_LINES) {
        log.lines.pop_front();
    }
    ++log.changes;
    if (log.listener != nullptr) {
        log.listener(log.lines.back());
    }
}

void keep_line(std::string line) {
    const Fight_log& log = fight_log();
    if (log.printing_book) {
        return;
    }
    keep({std::move(line), log.echoing ? Line_kind::TARGET_ECHO : Line_kind::PRINTED});
}

void take_character(Line_tee& tee, char c) {
    if (c == '\n') {
        keep_line(std::exchange(tee.partial, {}));
    } else {
        tee.partial.push_back(c);
    }
}

Line_tee::int_type Line_tee::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    take_character(*this, traits_type::to_char_type(c));
    return wrapped != nullptr ? wrapped->sputc(traits_type::to_char_type(c)) : c;
}

std::streamsize Line_tee::xsputn(const char* text, std::streamsize count) {
    for (std::streamsize i = 0; i < count; ++i) {
        take_character(*this, text[i]);
    }
    return wrapped != nullptr ? wrapped->sputn(text, count) : count;
}

}  // namespace

void start_fight_log() {
    Fight_log& log = fight_log();
    if (std::cout.rdbuf() != &log.tee) {
        log.tee.wrapped = std::cout.rdbuf();
        std::cout.rdbuf(&log.tee);
    }
    log.tee.partial.clear();
    log.lines.clear();
    ++log.changes;
    log.echoing = false;
    log.printing_book = false;
    log.book_shown = false;
    log.window_tells = log.chosen_at_start.value_or(true);
}

void stop_fight_log() {
    Fight_log& log = fight_log();
    if (std::cout.rdbuf() == &log.tee) {
        std::cout.rdbuf(log.tee.wrapped);
    }
    log.tee.wrapped = nullptr;
}

bool window_tells_the_fight() {
    return fight_log().window_tells;
}

void set_window_tells_the_fight(bool on) {
    fight_log().window_tells = on;
}

void choose_switch_at_start(std::optional<bool> on) {
    fight_log().chosen_at_start = on;
}

const std::deque<Fight_line>& fight_lines() {
    return fight_log().lines;
}

std::size_t fight_lines_changes() {
    return fight_log().changes;
}

void listen_to_lines(Line_listener listener) {
    fight_log().listener = listener;
}

void tell_in_the_window(std::string line, Line_kind kind) {
    keep({std::move(line), kind});
}

void target_choice_echoing(bool echoing) {
    fight_log().echoing = echoing;
}

void spell_book_printing(bool printing) {
    Fight_log& log = fight_log();
    log.printing_book = printing;
    log.book_shown = log.book_shown || printing;
}

bool spell_book_shown() {
    return fight_log().book_shown;
}

void hide_spell_book() {
    fight_log().book_shown = false;
}
