// Keeps the audio libraries' own diagnostics out of the terminal.
//
// On a machine without a sound card OpenAL Soft and the ALSA library it loads each print their
// failed attempts to stderr before the game says, in one line, that it plays silent; a player
// reads that as a crash. Called once, before the mixer opens, unless the player asked for the log.
// OpenAL Soft is quietened by its documented ALSOFT_LOGLEVEL (left alone when the environment
// already sets it); ALSA by snd_lib_error_set_handler, reached through the loader so the window
// needs ALSA neither to build nor to run.
#pragma once

namespace platform {

void QuietAudioLibraries();

}  // namespace platform
