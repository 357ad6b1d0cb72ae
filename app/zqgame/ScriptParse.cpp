// Reading the runner's input script: plain text in, steps or a message
// naming the line out; nothing else is touched, so it can be fed anything.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <system_error>

#include "app/zqgame/InputScript.h"

namespace app {

namespace {

// Both messages are built from the limits that ReadNumber is given, so text and check cannot drift
// apart.
const std::string kSeconds = "it wants seconds from 0 to " + std::to_string(static_cast<int64_t>(kMaxSeconds));
const std::string kFrames = "it wants a frame number from 0 to " + std::to_string(static_cast<int64_t>(kMaxFrames));

// A whole word as a number of seconds or frames, inside what a run can reach.
bool ReadNumber(std::istringstream& ls, double max, double& v) {
    // The whole word is taken first, so that trailing letters count against the number: "12s" is
    // refused rather than read as 12 with an "s" left over. On false the caller gives the reason.
    std::string word;
    if (!(ls >> word)) return false;
    const char* end = word.data() + word.size();
    auto [at, ec] = std::from_chars(word.data(), end, v);
    return ec == std::errc() && at == end && v >= 0 && v <= max;  // NaN fails both
}

// The rest of the line after the words read so far, less the blank before it.
std::string Rest(std::istringstream& ls) {
    // The blanks before the text go, those inside it and at its end stay. With nothing left on the
    // line the result is empty.
    ls >> std::ws;
    std::string rest;
    std::getline(ls, rest);
    return rest;
}

// "Row#0": a count after '#' starts at 1.
bool BadCount(const std::string& name) {
    // Looks at the part before the first '/', or at the whole name when there is none.
    const std::size_t slash = name.find('/');
    const std::string first = name.substr(0, slash);
    const std::size_t hash = first.rfind('#');
    // What follows '#' counts as a number when it has one to nine digits; otherwise the '#' is
    // taken as part of the name. "Row#0" and "Row#000" are bad counts, while "Row#2", "Row#" and
    // "Row#x" pass.
    if (hash == std::string::npos || hash + 1 == first.size() || hash + 10 < first.size()) return false;
    bool zero = true;
    for (std::size_t i = hash + 1; i < first.size(); ++i) {
        if (first[i] < '0' || first[i] > '9') return false;
        if (first[i] != '0') zero = false;
    }
    return zero;
}

}  // namespace

// Appends to out one step per action line. Each line passes through a branch for its first word,
// then a common check for leftover words, and is stored; a failure jumps to one shared exit that
// writes the message. On false, out is back at the length it came with.
bool ParseScript(const std::string& text, std::vector<ScriptStep>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    const std::size_t first = out.size();
    // Holds the indexes of the open repeats, innermost last, so nested blocks close in the right
    // order.
    std::vector<std::size_t> open;  // repeats waiting for their end
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in an editor.
        ++n;
        // Files with Windows line ends keep a '\r' after getline; it would otherwise become part
        // of typed text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream ls(line);
        std::string cmd;
        if (!(ls >> cmd) || cmd[0] == '#') continue;
        ScriptStep s{ScriptStep::Wait, {}, 0, n, {}, 0};
        std::string why, extra;
        static const struct {
            const char* word;
            ScriptStep::Kind kind;
        } kNamed[] = {{"press", ScriptStep::Press}, {"press-if-shown", ScriptStep::PressIfShown},
                      {"until", ScriptStep::Until}, {"hold", ScriptStep::Hold}, {"type", ScriptStep::Type},
                      {"slide", ScriptStep::Slide}, {"slide-if-shown", ScriptStep::SlideIfShown},
                      {"choose", ScriptStep::Choose}};
        const auto* named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                         [&](const auto& k) { return cmd == k.word; });
        if (cmd == "wait" || cmd == "frame") {
            const bool frame = cmd == "frame";
            if (frame) s.kind = ScriptStep::Frame;
            if (!ReadNumber(ls, frame ? kMaxFrames : kMaxSeconds, s.value)) {
                why = frame ? kFrames : kSeconds;
                goto bad;
            }
        } else if (named != std::end(kNamed)) {
            s.kind = named->kind;
            if (!(ls >> s.name)) {
                why = "it wants an object name";
                goto bad;
            }
            if (BadCount(s.name)) {
                why = "a count after '#' starts at 1";
                goto bad;
            }
            // The time limit when "until" names none; the kinds that read a number overwrite it.
            s.value = 60;
            // The blanks are skipped first to see whether a word is left: "until Shop" keeps 60,
            // "until Shop 5" sets 5, and "until Shop x" is refused.
            if (s.kind == ScriptStep::Until && !(ls >> std::ws).eof() && !ReadNumber(ls, kMaxSeconds, s.value)) {
                why = kSeconds;
                goto bad;
            } else if (s.kind == ScriptStep::Hold && !ReadNumber(ls, kMaxSeconds, s.value)) {
                why = kSeconds;
                goto bad;
            } else if (s.kind == ScriptStep::Type) {
                // Takes the rest of the line, so the check for extra words below finds nothing. An
                // empty text is allowed here, unlike the label of "gui".
                s.text = Rest(ls);
            } else if ((s.kind == ScriptStep::Slide || s.kind == ScriptStep::SlideIfShown) &&
                       !ReadNumber(ls, 1, s.value)) {
                why = "it wants a value from 0 to 1";
                goto bad;
            } else if (s.kind == ScriptStep::Choose &&
                       (!ReadNumber(ls, 1e6, s.value) || s.value != static_cast<double>(static_cast<int>(s.value)))) {
                // Reached for a fraction as well as for a number out of range: 2.5 cast to int is
                // 2, which differs. The range is tested first, so the cast gets a value that fits.
                why = "it wants an option number from 0 to 1000000";
                goto bad;
            }
        } else if (cmd == "gui") {
            s.kind = ScriptStep::Gui;
            s.text = Rest(ls);
            if (s.text.empty()) {
                why = "it wants a button label";
                goto bad;
            }
        } else if (cmd == "repeat") {
            s.kind = ScriptStep::Repeat;
            // The range test comes first and keeps the cast within int64_t; the comparison then
            // refuses fractions such as 1.5.
            if (!ReadNumber(ls, kMaxFrames, s.value) || s.value != static_cast<double>(static_cast<int64_t>(s.value))) {
                why = "it wants a whole number of rounds from 0 to " + std::to_string(static_cast<int64_t>(kMaxFrames));
                goto bad;
            }
            // The step is not stored yet; the present size is the index it will get below.
            open.push_back(out.size());
        } else if (cmd == "end") {
            s.kind = ScriptStep::End;
            if (open.empty()) {
                why = "no repeat to end";
                goto bad;
            }
            // The two ends of a block point at each other. With "repeat 2" at index 0, "press A"
            // at 1 and "end" at 2, the end jumps to 0 and the repeat to 2. Indexes are used
            // because growing the vector may move its elements.
            s.jump = open.back();
            out[open.back()].jump = out.size();
            open.pop_back();
        } else if (cmd == "escape") {
            s.kind = ScriptStep::Escape;
        } else if (cmd == "pause") {
            s.kind = ScriptStep::Pause;
        } else if (cmd == "resume") {
            s.kind = ScriptStep::Resume;
        } else if (cmd == "quit") {
            s.kind = ScriptStep::Quit;
        } else {
            why = "no such action";
            goto bad;
        }
        // Words left over are an error for each action, so "quit now" is refused instead of being
        // read as "quit".
        if (ls >> extra) {
            why = "unexpected '" + extra + "'";
            goto bad;
        }
        out.push_back(s);
        // Keeps a good line from running into the error exit below.
        continue;
    bad:
        error = "input script line " + std::to_string(n) + ": cannot read '" + line + "' (" + why + ")";
        out.resize(first);
        return false;
    }
    if (!open.empty()) {
        // The innermost open repeat is named, by the line stored in its step, since n has already
        // reached the last line of the script.
        error = "input script line " + std::to_string(out[open.back()].line) + ": the repeat has no end";
        out.resize(first);
        return false;
    }
    return true;
}

}  // namespace app
