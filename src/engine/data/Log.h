// The game's log: one process-wide channel with an on/off switch, listeners and taps.
//
// The switch is the game's own (the start-up service turns it off at launch): while it is off no
// line reaches a listener. A tap is a developer's instrument (the CLI's and the window's --log,
// the monkey's last lines, the drag verdicts the headless driver reads, the in-game debug panel):
// it hears every line whether the switch is on or off, so turning the game's log off never
// blinds the tools that watch it.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);

    static bool Enabled();
    static void SetEnabled(bool enabled);

    // Returns an id for RemoveListener. Listeners are called in the order they were added.
    static int AddListener(Listener listener);
    // Adds a tap; the id is removed with RemoveListener like a listener's. Taps are called after
    // the listeners, in the order they were added.
    static int AddTap(Listener tap);
    static void RemoveListener(int id);
    static void RemoveAllListeners();

private:
    static void Write(LogLevel level, const std::string& message);
};

// Text forms the game's log lines use: booleans as "True"/"False", floats in the shortest form
// that reads back to the same value, whole values without a decimal point ("12", "0.5", "x2").
std::string BoolText(bool value);
std::string FloatText(float value);

}  // namespace engine
