/*
 * Plays script commands against a Session, one line at a time, and turns the result into an exit
 * code. A parsed Script and a live stream both go through play, which finds the point of a named
 * target, performs the command and reports the Outcome; the first failure ends the run. An empty
 * failure text means success, and the expectation flag decides which of two exit codes a failure
 * gets. Touches and keys are queued on the shared Director, while frames are stepped through the
 * session, so the order of the script's lines is the order of play.
 */
#include "host/desktop/runner.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/globals_dump.h"
#include "app/host_callbacks.h"
#include "engine/nodes/node.h"
#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "host/desktop/store_text.h"
#include "scenes/scene_table.h"

namespace desktop {

namespace {

// Joins several lambdas into one callable for std::visit. Since each command type needs a match, a
// new type in ScriptCommand does not compile until perform has a lambda for it.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
// Lets the lambdas be listed in braces without naming their types.
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// "none" also reaches the scene expectation, so expecting "none" passes when no scene is running.
std::string runningSceneName() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene ? scene->sceneName() : "none";
}

bool writeShot(Session& session, const std::string& file, std::string& error) {
    std::filesystem::path path(file);
    std::error_code ec;
    // A bare file name has no parent, and asking for an empty folder would be an error; ec then
    // stays clear.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot make the folder " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    // Without --render a headless run draws only for a shot, so the drawing is asked for here,
    // before the picture is written.
    session.drawNow();
    std::string reason;
    if (!session.renderer().writePng(file, &reason)) {
        error = "cannot write the picture " + file + ": " + reason;
        return false;
    }
    return true;
}

}  // namespace

Runner::Runner(Session& session, std::ostream& out, std::ostream& err)
    : session_(session), out_(out), err_(err) {}

// Design points have their origin at the bottom left and view points at the top left, so y is
// turned over; each axis has its own scale. For a design of 768x1024 in a 384x512 window, (100,
// 1000) becomes (50, 12). Neither side of the design size may be zero.
engine::Vec2 Runner::designToView(const engine::Vec2& design, const engine::Size& designSize,
                                  const engine::Size& windowSize) {
    return {design.x * windowSize.width / designSize.width,
            (designSize.height - design.y) * windowSize.height / designSize.height};
}

void Runner::frames(int n) {
    for (int i = 0; i < n; ++i) session_.stepFrame();
}

void Runner::touch(engine::TouchPhase phase, const engine::Vec2& design) {
    engine::Director& director = engine::Director::instance();
    // Both sizes are read afresh for each touch, so a change of window size between two touches is
    // followed.
    engine::Vec2 view = designToView(design, director.designSize(), director.windowSize());
    director.queueTouch(phase, view.x, view.y);
}

int Runner::play(const ScriptLine& line, const std::string& name) {
    // A copy, because aim writes the point it finds into the command while the script stays const.
    ScriptCommand command = line.command;
    Outcome outcome = aim(command);
    // A target that was not found must not be performed: its point would not be the one meant.
    if (outcome.failure.empty()) outcome = perform(command);
    out_.flush();
    if (outcome.failure.empty()) return kExitOk;
    // A failed expectation goes to both streams, so the output tells of it too; any other failure
    // goes to err_ alone and counts as bad input.
    if (outcome.expectation) {
        out_ << "expect failed: " << outcome.failure << '\n';
        out_.flush();
        err_ << name << ":" << line.line << ": expect failed: " << outcome.failure << '\n';
        return kExitExpectFailed;
    }
    err_ << badLineMessage(name, line.line, outcome.failure, line.text) << '\n';
    return kExitBadInput;
}

int Runner::run(const Script& script, const std::string& name) {
    for (const ScriptLine& line : script.lines) {
        // This relies on kExitOk being 0; any other code stops the script here.
        if (int code = play(line, name)) return code;
    }
    out_.flush();
    return kExitOk;
}

// Each line is played before the next one is read, so input can be fed while the game runs. A
// malformed line is therefore found only after those before it have had their effect.
int Runner::runStream(std::istream& in, const std::string& name) {
    int number = 0;
    ScriptLine line;
    std::string error;
    while (nextScriptLine(in, name, number, line, error)) {
        out_.flush();
        if (int code = play(line, name)) return code;
    }
    out_.flush();
    // The loop ends in the same way at the end of the input and on a bad line; only the error text
    // tells them apart.
    if (error.empty()) return kExitOk;
    err_ << error << '\n';
    return kExitBadInput;
}

// Turns a target name into a point just before the command plays, because the place depends on
// what the scene shows at that moment. Only Tap and TouchEvent can carry a name; other commands,
// and those with an empty target, pass unchanged. A box 80x40 with its lower left corner at (100,
// 200) gives (140, 220).
Runner::Outcome Runner::aim(ScriptCommand& command) {
    std::string* target = nullptr;
    engine::Vec2* point = nullptr;
    if (auto* t = std::get_if<Tap>(&command)) {
        target = &t->target;
        point = &t->point;
    } else if (auto* e = std::get_if<TouchEvent>(&command)) {
        target = &e->target;
        point = &e->point;
    }
    if (!target || target->empty()) return {};
    const engine::Node* node =
        engine::findShownNode(engine::Director::instance().getRunningScene(), *target);
    if (!node)
        return {"no visible picture or label shows " + *target + " in " + runningSceneName()};
    engine::Rect box = engine::worldBoundingBox(node);
    *point = engine::Vec2(box.getMidX(), box.getMidY());
    return {};
}

Runner::Outcome Runner::perform(const ScriptCommand& command) {
    // Touches and waits are played out here, in order, which is why Advance, TouchEvent, Tap and
    // Drag have nothing left to do in the visit below.
    forEachInputStep(command, [this](const InputStep& step) {
        if (step.kind == InputStep::Kind::Touch) {
            touch(step.phase, step.point);
        } else {
            frames(step.frames);
        }
        return true;
    });
    return std::visit(
        Overloaded{
            [](const Advance&) { return Outcome{}; },
            [](const TouchEvent&) { return Outcome{}; },
            [](const Tap&) { return Outcome{}; },
            [](const Drag&) { return Outcome{}; },
            [](const KeyRelease& k) {
                // Only queued: no frame is stepped after it here, unlike Open.
                engine::Director::instance().queueKey(k.code);
                return Outcome{};
            },
            [this](const Background&) {
                session_.enterBackground();
                return Outcome{};
            },
            [this](const Foreground&) {
                session_.enterForeground();
                return Outcome{};
            },
            [](const HostCall& h) {
                // These run at once, between frames, rather than inside stepFrame.
                switch (h.method) {
                    case HostMethod::VideoDone:
                        VideoDone();
                        break;
                    case HostMethod::VideoFail:
                        VideoFail();
                        break;
                    case HostMethod::Pause:
                        Pause();
                        break;
                    case HostMethod::Resume:
                        Resume();
                        break;
                    case HostMethod::ScaleMyView:
                        ScaleMyView(h.loaded);
                        break;
                    case HostMethod::alertDidDismiss:
                        alertDidDismiss(h.alertId, h.button);
                        break;
                }
                return Outcome{};
            },
            [this](const StoreSet& s) {
                engine::Store& store = session_.store();
                switch (s.type) {
                    case engine::ValueType::Int:
                        store.setInt(s.key, static_cast<int>(s.value));
                        break;
                    case engine::ValueType::Bool:
                        // Any number but zero is stored as true.
                        store.setBool(s.key, s.value != 0.0);
                        break;
                    case engine::ValueType::Float:
                        store.setFloat(s.key, static_cast<float>(s.value));
                        break;
                }
                return Outcome{};
            },
            [this](const Shot& s) {
                Outcome o;
                // The returned bool can be dropped because a failure always fills the text. It is
                // not marked as an expectation, so it ends the run as bad input.
                writeShot(session_, s.file, o.failure);
                return o;
            },
            [this](const Dump& d) {
                switch (d.what) {
                    case DumpWhat::Store:
                        out_ << dumpStore(session_.store());
                        break;
                    case DumpWhat::Globals:
                        for (const auto& [global, value] : globalsAsText())
                            out_ << global << '=' << value << '\n';
                        break;
                    case DumpWhat::Tree: {
                        engine::Scene* scene = engine::Director::instance().getRunningScene();
                        // With no scene running nothing is printed, and the command still
                        // succeeds.
                        if (scene) out_ << engine::dumpTree(scene);
                        break;
                    }
                }
                return Outcome{};
            },
            [](const ExpectScene& e) {
                // Marked as an expectation from the start; it passes as long as the failure text
                // stays empty.
                Outcome o{{}, true};
                std::string running = runningSceneName();
                if (running != e.name) o.failure = "scene is " + running + ", expected " + e.name;
                return o;
            },
            [this](const ExpectStore& e) {
                // The returned text is the failure itself, so an empty one means the value
                // matched.
                return Outcome{expectStoreValue(session_.store(), e.key, e.value), true};
            },
            [this](const ExpectTrace& e) {
                // Counts lines, not occurrences: a line holding the text twice adds one. A
                // negative count asks for at least one line, while 0 asks for none at all. Three
                // matching lines against a count of 2 fail with "3 trace lines contain".
                int n = 0;
                for (const std::string& line : session_.trace().lines())
                    n += line.find(e.text) != std::string::npos;
                Outcome o{{}, true};
                if (e.count < 0 && n == 0)
                    o.failure = "no trace line contains " + e.text;
                else if (e.count >= 0 && n != e.count)
                    o.failure = std::to_string(n) + " trace lines contain " + e.text +
                                ", expected " + std::to_string(e.count);
                return o;
            },
            [](const ExpectTree& e) {
                Outcome o{{}, true};
                engine::Scene* scene = engine::Director::instance().getRunningScene();
                // A missing scene fails as well, and the message then speaks of "none".
                if (!scene || engine::dumpTree(scene).find(e.text) == std::string::npos)
                    o.failure = "no node of " + runningSceneName() + " reads " + e.text;
                return o;
            },
            [this](const Echo& e) {
                // Goes to the trace, not to out_.
                session_.trace().event("echo", e.text);
                return Outcome{};
            },
            [](const GlobalSet& g) {
                Outcome o;
                // A refusal is left in the failure text and counts as bad input, not as a failed
                // expectation.
                setGlobalFromText(g.name, g.value, o.failure);
                return o;
            },
            [this](const Open& o) {
                const SceneRow* row = findScene(o.scene);
                if (!row) {
                    std::string known;
                    // The message lists the whole table, so a misspelt name can be put right from
                    // it.
                    for (const SceneRow& r : sceneTable()) known += std::string(" ") + r.name;
                    return Outcome{"no scene called " + o.scene + " (the scenes:" + known + ")"};
                }
                engine::Director::instance().replaceScene(row->create());
                // Gives the replacement a frame to come in before the next line looks at the
                // running scene.
                frames(1);
                return Outcome{};
            },
            [](const ExpectGlobal& e) {
                Outcome o{{}, true};
                std::string value;
                // Values are compared as text, so "1" does not match "1.0". An unknown name counts
                // as a failed expectation too.
                if (!globalAsText(e.name, value))
                    o.failure = "no global is named " + e.name;
                else if (value != e.value)
                    o.failure = "global " + e.name + " is " + value + ", expected " + e.value;
                return o;
            },
        },
        command);
}

// The file type is looked at before opening. stat follows links, so a link to a regular file is
// accepted. The stream belongs to the caller and is opened only once the checks have passed.
bool openScript(const std::string& path, std::ifstream& in, std::string& error) {
    auto refuse = [&](const std::string& why) {
        error = "cannot read the script " + path + ": " + why;
        return false;
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return refuse(std::strerror(errno));
    // A device such as /dev/zero would be read for ever; a folder not at all.
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode))
        return refuse(S_ISDIR(st.st_mode) ? "it is a folder"
                                          : "it is neither a regular file nor a pipe");
    in.open(path, std::ios::binary);
    if (!in) return refuse(std::strerror(errno));
    return true;
}

// Parses the whole script before any of it is played, so a malformed line stops the run before it
// has had an effect. If the file cannot be opened out is untouched, but after a parse error it
// holds the failed result.
bool loadScript(const std::string& path, Script& out, std::string& error) {
    if (path == "-") {
        out = parseScript(std::cin, "stdin");
    } else {
        std::ifstream in;
        if (!openScript(path, in, error)) return false;
        out = parseScript(in, path);
    }
    if (!out.ok()) {
        error = out.error;
        return false;
    }
    return true;
}

}  // namespace desktop
