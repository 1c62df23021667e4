// The game's log: one process-wide channel with an on/off switch and listeners (the debug panel,
// the CLI's --log, tests). While switched off nothing reaches the listeners.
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
