// Reading a replay file: a player's session written line by line (see
// tests/game/replays/README.md).
#include <cctype>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "key_names.h"
#include "raylib_double.h"

namespace test_double {

namespace {

// The end-of-line marker that keeps an expected line's trailing spaces visible.
const std::string LINE_END_MARK = "\u23CE";  // ⏎

// A function-local static is built at its first use, so a setter called during another file's
// static initialisation still finds it ready. It may hold no function, which read_point tests
// before calling it.
std::function<std::vector<Named_point>()>& named_points() {
    static std::function<std::vector<Named_point>()> points;
    return points;
}

std::vector<Replay_setting>& replay_settings() {
    static std::vector<Replay_setting> settings;
    return settings;
}

struct Reader {
    Replay replay;
    // The last position given by press or move. Every later frame copies it, so a `key` after
    // `click 600 300` still has the mouse at 600, 300.
    Vector2 mouse{};
    // Counts from 1 once reading starts, because parse_replay raises it before it reads each line.
    int line = 0;

    // Keeps only the first message, since a caller may report the same failure again: for `wait
    // 0`, read_count complains first and wait's own message is dropped. The result is false in
    // every case, so that callers can return it directly.
    bool error(const std::string& message) {
        if (replay.error.empty()) {
            replay.error = message;
            replay.error_line = line;
        }
        return false;
    }

    void add_frame(Input_frame frame) {
        replay.frames.push_back(std::move(frame));
        replay.frame_lines.push_back(line);
    }

    Input_frame empty_frame() const {
        Input_frame frame;
        frame.mouse = mouse;
        return frame;
    }

    void add_draw(const Draw& draw) {
        replay.draws.push_back(draw);
        replay.draw_lines.push_back(line);
    }
};

std::string trim_left(const std::string& text) {
    std::size_t start = 0;
    // std::isspace is undefined for negative values other than EOF, and the bytes of UTF-8 text
    // can be negative in a plain char, hence the cast.
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) {
        ++start;
    }
    return text.substr(start);
}

bool ends_with(const std::string& text, const std::string& end) {
    // The size test must come first: with a text shorter than the ending, the unsigned subtraction
    // would wrap.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Splits a command line into words; a word in double quotes keeps its spaces. A '#' outside
// quotes starts a comment.
bool split_words(const std::string& text, std::vector<std::string>& words, std::string& problem) {
    // `see "35/50"  # note` gives the words see and 35/50, then stops at the '#'.
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            const std::size_t closing_quote = text.find('"', i + 1);
            if (closing_quote == std::string::npos) {
                problem = "a quoted text has no closing quote";
                return false;
            }
            // Pushed even when empty, so `see ""` still has one argument. There is no escape
            // character: the next double quote ends the word.
            words.push_back(text.substr(i + 1, closing_quote - i - 1));
            i = closing_quote + 1;
        } else {
            std::size_t end = i;
            // A '#' ends a word even without a space before it, so `Up#x` gives Up. A double quote
            // inside a word that began without one is kept as an ordinary character.
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
                   text[end] != '#') {
                ++end;
            }
            words.push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

bool read_float(const std::string& word, float& value) {
    char* end = nullptr;
    value = std::strtof(word.c_str(), &end);
    // The number must fill the whole word: "10px" stops at the p and is refused. An empty word
    // needs its own test, as strtof then leaves end on the terminator. The value is written even
    // when the result is false.
    return !word.empty() && end != nullptr && *end == '\0';
}

bool read_int(const std::string& word, int& value) {
    char* end = nullptr;
    // Base 10 is fixed, so "010" is ten and "0x10" is refused at the x.
    const long number = std::strtol(word.c_str(), &end, 10);
    value = static_cast<int>(number);
    return !word.empty() && end != nullptr && *end == '\0';
}

bool same_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string names_of(const std::vector<Named_point>& points) {
    std::string names;
    for (const Named_point& named : points) {
        // The separator after the last name is wanted: read_point appends "or X Y", which gives
        // "Middle, Corner, or X Y", or just "or X Y" when no point is named.
        names += named.name + ", ";
    }
    return names;
}

// A point is a named point or two numbers.
bool read_point(Reader& reader, const std::vector<std::string>& args, Vector2& point) {
    // A failure on the second number leaves point.x already changed, so press and move read into a
    // local and touch the reader's mouse only on success.
    if (args.size() == 2 && read_float(args[0], point.x) && read_float(args[1], point.y)) {
        return true;
    }
    if (args.size() != 1) {
        return reader.error("expected the name of a point or two numbers X Y");
    }
    // The points are asked for again at each lookup, so they are those of the moment the line is
    // read. Calling an empty std::function would throw.
    const std::vector<Named_point> points =
        named_points() ? named_points()() : std::vector<Named_point>{};
    for (const Named_point& named : points) {
        if (same_name(args[0], named.name)) {
            point = named.point;
            return true;
        }
    }
    return reader.error("unknown point \"" + args[0] + "\" (" + names_of(points) + "or X Y)");
}

bool read_key(Reader& reader, const std::string& name, int& key) {
    key = key_code(name);
    return key >= 0 || reader.error("unknown key \"" + name + "\"");
}

bool read_count(Reader& reader, const std::string& word, int& count) {
    return (read_int(word, count) && count >= 1) ||
           reader.error("expected a number of frames of at least 1, not \"" + word + "\"");
}

bool press(Reader& reader, const std::vector<std::string>& args) {
    Vector2 point{};
    if (!read_point(reader, args, point)) {
        return false;
    }
    // Set before empty_frame copies it, so that this frame and the following ones have the new
    // position.
    reader.mouse = point;
    Input_frame frame = reader.empty_frame();
    frame.left_pressed = true;
    reader.add_frame(frame);
    return true;
}

bool move(Reader& reader, const std::vector<std::string>& args) {
    Vector2 point{};
    if (!read_point(reader, args, point)) {
        return false;
    }
    reader.mouse = point;
    reader.add_frame(reader.empty_frame());
    return true;
}

bool keys(Reader& reader, const std::vector<std::string>& args, bool exactly_one) {
    if (args.empty() || (exactly_one && args.size() != 1)) {
        return reader.error(exactly_one ? "`key` takes one key name; `keys` presses several"
                                        : "`keys` takes one or more key names");
    }
    Input_frame frame = reader.empty_frame();
    // All keys go into one frame, which is added only after every name is known; a bad name adds
    // no frame at all.
    for (const std::string& name : args) {
        int key = 0;
        if (!read_key(reader, name, key)) {
            return false;
        }
        frame.keys_pressed.push_back(key);
    }
    reader.add_frame(frame);
    return true;
}

// A key held down for a number of frames goes down once, in the first of them, and is held
// down in the others.
bool hold(Reader& reader, const std::vector<std::string>& args) {
    int key = 0;
    int count = 0;
    if (args.size() != 2) {
        return reader.error("`hold` takes a key name and a number of frames");
    }
    if (!read_key(reader, args[0], key) || !read_count(reader, args[1], count)) {
        return false;
    }
    Input_frame frame = reader.empty_frame();
    frame.keys_pressed.push_back(key);
    reader.add_frame(frame);
    // Starts at 1 because the press above is the first frame: `hold Up 3` gives one frame with the
    // key in keys_pressed and two with it in keys_held.
    for (int i = 1; i < count; ++i) {
        Input_frame held = reader.empty_frame();
        held.keys_held.push_back(key);
        reader.add_frame(held);
    }
    return true;
}

bool wait(Reader& reader, const std::vector<std::string>& args) {
    int count = 1;
    if (args.size() > 1 || (args.size() == 1 && !read_count(reader, args[0], count))) {
        return reader.error("`wait` takes a number of frames");
    }
    for (int i = 0; i < count; ++i) {
        reader.add_frame(reader.empty_frame());
    }
    return true;
}

bool close(Reader& reader, const std::vector<std::string>& args) {
    if (!args.empty()) {
        return reader.error("`close` takes nothing");
    }
    Input_frame frame = reader.empty_frame();
    frame.close_requested = true;
    reader.add_frame(frame);
    return true;
}

bool roll(Reader& reader, const std::vector<std::string>& args) {
    Draw draw;
    draw.kind = Draw::SUCCESS;
    if (args.empty() || args.size() > 2 || (args[0] != "hit" && args[0] != "miss")) {
        return reader.error("`roll` takes hit or miss, then optionally the expected probability");
    }
    draw.success = args[0] == "hit";
    // Both ends of the range are accepted. Without a second word, the probability keeps the value
    // a new Draw starts with.
    if (args.size() == 2 && (!read_float(args[1], draw.probability) || draw.probability < 0.0f ||
                             draw.probability > 1.0f)) {
        return reader.error("the expected probability must lie within [0, 1]");
    }
    reader.add_draw(draw);
    return true;
}

bool pick(Reader& reader, const std::vector<std::string>& args) {
    Draw draw;
    draw.kind = Draw::CHOICE;
    const bool with_size = args.size() == 3 && args[1] == "of";
    if ((args.size() != 1 && !with_size) || !read_int(args[0], draw.index) || draw.index < 0) {
        return reader.error("`pick` takes an index from 0, then optionally `of N`");
    }
    // Indexes run from 0 to N - 1, so `pick 2 of 3` passes and `pick 3 of 3` does not. Without `of
    // N`, the size stays as a new Draw has it.
    if (with_size && (!read_int(args[2], draw.size) || draw.size <= draw.index)) {
        return reader.error("`pick I of N` needs N greater than I");
    }
    reader.add_draw(draw);
    return true;
}

bool see(Reader& reader, const std::vector<std::string>& args) {
    if (args.size() != 1) {
        return reader.error("`see` takes one text in double quotes");
    }
    Expected_text expected;
    // Frames are counted from 1 here, and the text is expected in the frame after the inputs read
    // so far: after eight input frames it is 9. Moving a `see` line past an input line therefore
    // changes its meaning.
    expected.frame = reader.replay.frames.size() + 1;
    expected.text = args[0];
    expected.line = reader.line;
    reader.replay.expected_texts.push_back(expected);
    return true;
}

std::string joined(const std::vector<std::string>& words, const std::string& between) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : between) + word;
    }
    return text;
}

// `set NAME VALUE`: one of the program's settings, with one of its values.
bool set(Reader& reader, const std::vector<std::string>& args) {
    if (args.size() != 2) {
        return reader.error("`set` takes the name of a setting and its value");
    }
    std::vector<std::string> names;
    for (const Replay_setting& setting : replay_settings()) {
        // Gathered during the search, so that the message for an unknown setting can list every
        // known name.
        names.push_back(setting.name);
        if (!same_name(args[0], setting.name)) {
            continue;
        }
        for (const std::string& value : setting.values) {
            if (same_name(args[1], value)) {
                // Stores the registered spelling, not the replay's: `set Speed FAST` becomes speed
                // and fast. choose_replay_settings relies on this, as it compares names exactly.
                // Repeated settings are all kept, in order.
                reader.replay.settings.push_back({setting.name, value});
                return true;
            }
        }
        return reader.error("the setting " + setting.name + " is " +
                            joined(setting.values, " or ") + ", not \"" + args[1] + "\"");
    }
    return reader.error("unknown setting \"" + args[0] + "\" (" +
                        (names.empty() ? std::string("none is known") : joined(names, ", ")) + ")");
}

bool exit_status(Reader& reader, const std::vector<std::string>& args) {
    int status = 0;
    if (args.size() != 1 || !read_int(args[0], status) || status < 0 || status > 255) {
        return reader.error("`exit` takes a status from 0 to 255");
    }
    reader.replay.exit_status = status;
    return true;
}

// Command names must match exactly, case included, unlike the names of points and settings.
bool command(Reader& reader, const std::string& name, const std::vector<std::string>& args) {
    if (name == "click" || name == "press" || name == "press-at") {
        return press(reader, args);
    }
    // `release` adds the same frame as `move`, with a position and no button: left_pressed is set
    // only by press, for its single frame.
    if (name == "move" || name == "release") {
        return move(reader, args);
    }
    if (name == "key" || name == "keys") {
        return keys(reader, args, name == "key");
    }
    if (name == "hold") {
        return hold(reader, args);
    }
    if (name == "wait") {
        return wait(reader, args);
    }
    if (name == "close") {
        return close(reader, args);
    }
    if (name == "roll") {
        return roll(reader, args);
    }
    if (name == "pick") {
        return pick(reader, args);
    }
    if (name == "see") {
        return see(reader, args);
    }
    if (name == "exit") {
        return exit_status(reader, args);
    }
    if (name == "set") {
        return set(reader, args);
    }
    return reader.error("unknown command \"" + name + "\"");
}

// "> text": one expected line of standard output, taken as written after "> ".
void expected_output(Reader& reader, const std::string& line) {
    std::string text = line.substr(1);
    // Only one space is removed, so further leading spaces count as output. A lone ">" expects an
    // empty line.
    if (!text.empty() && text[0] == ' ') {
        text.erase(0, 1);
    }
    if (ends_with(text, LINE_END_MARK)) {
        // Takes off the mark's full length in bytes, not one character, and leaves the spaces
        // before it: "Fire ⏎" becomes "Fire ".
        text.erase(text.size() - LINE_END_MARK.size());
    }
    reader.replay.output.push_back(text);
}

bool read_line(Reader& reader, const std::string& raw) {
    const std::string line = trim_left(raw);
    if (line.empty() || line[0] == '#') {
        return true;
    }
    // Must come before split_words, which would treat a '#' or a double quote in the expected
    // output as syntax.
    if (line[0] == '>') {
        expected_output(reader, line);
        return true;
    }
    std::vector<std::string> words;
    std::string problem;
    if (!split_words(line, words, problem)) {
        return reader.error(problem);
    }
    if (words.empty()) {
        return true;
    }
    const std::vector<std::string> args(words.begin() + 1, words.end());
    return command(reader, words[0], args);
}

}  // namespace

// Stores the function without calling it, so whatever it refers to must live as long as replays
// are read. With nullptr, only points written as X Y are accepted.
void set_named_points(std::function<std::vector<Named_point>()> points) {
    named_points() = std::move(points);
}

// Replaces the whole list. It must be called before parse_replay, which checks each `set` line
// against it.
void set_replay_settings(std::vector<Replay_setting> settings) {
    replay_settings() = std::move(settings);
}

// Settings the replay leaves out are given their default too, so a choice made for an earlier
// replay does not carry over.
void choose_replay_settings(const Replay& replay) {
    for (const Replay_setting& setting : replay_settings()) {
        std::string value = setting.by_default;
        for (const Chosen_setting& chosen : replay.settings) {
            // Runs through all the choices without stopping, so the last one wins: fast, slow,
            // fast ends as fast.
            value = chosen.name == setting.name ? chosen.value : value;
        }
        if (setting.choose) {
            setting.choose(value);
        }
    }
}

// Reading stops at the first mistake, and the result then still holds what came before it. Callers
// must check that error is empty before they use the rest.
Replay parse_replay(const std::string& text) {
    Reader reader;
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
        ++reader.line;
        // getline removes only the '\n'. In a file with Windows line endings, the '\r' left over
        // would become part of the expected output and hide the end-of-line mark from ends_with.
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        if (!read_line(reader, raw)) {
            break;
        }
    }
    return reader.replay;
}

}  // namespace test_double
