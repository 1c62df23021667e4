// Reads synth descriptions into voices and phrases.
#include "art/SynthScoreParser.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace art {

namespace {

// Turns a description into a score, one part between semicolons at a time. Parse splits each part
// into words and lets the first word choose: "melody" or "bass" goes to ParsePhrase, anything else
// to ParseVoice. Both return an error text that is empty on success, and Parse puts the part's
// number in front of it. Checks that concern the whole score, such as mixing and tempo, wait until
// all parts are read.
bool ParseNumber(const std::string& token, float& out) {
    if (token.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(token.c_str(), &end);
    // strtod stops at the first character it can't use, so `end` must reach the token's end:
    // "0.5s" is refused. It also accepts "inf" and "nan", which isfinite turns away.
    if (end != token.c_str() + token.size() || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

bool ParseWave(const std::string& token, SynthWave& wave) {
    if (token == "sine") wave = SynthWave::Sine;
    else if (token == "square") wave = SynthWave::Square;
    else if (token == "triangle") wave = SynthWave::Triangle;
    else if (token == "saw") wave = SynthWave::Saw;
    else if (token == "noise") wave = SynthWave::Noise;
    else return false;
    return true;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The first of these words ends the pitches or notes. Both parsers share the list and each refuses
// the options that belong to the other.
bool IsOption(const std::string& w) { return w == "attack" || w == "decay" || w == "at" || w == "gain" || w == "bpm"; }

constexpr float kMinHz = 1, kMaxHz = 20000, kMaxSeconds = 600;

// Reads words[0] unchecked, so the caller must pass at least one word. On an error `v` may be half
// filled, and Parse then discards it.
std::string ParseVoice(const std::vector<std::string>& words, SynthVoice& v) {
    if (!ParseWave(words[0], v.wave)) return "unknown wave '" + words[0] + "' (sine, square, triangle, saw, noise, melody, bass)";
    size_t i = 1;
    std::vector<std::string> head;
    while (i < words.size() && !IsOption(words[i])) head.push_back(words[i++]);
    const bool noise = v.wave == SynthWave::Noise;
    // Noise may leave out its cutoff, so a single word is its length; a tone must have both pitch
    // and length.
    const bool headFits = noise ? (head.size() == 1 || head.size() == 2) : head.size() == 2;
    if (!headFits)
        return noise ? "noise needs '[cutoff] <seconds>'" : "a voice needs '<pitch>[><pitch>] <seconds>'";
    if (head.size() == 2) {
        const std::string& pitch = head[0];
        const size_t arrow = pitch.find('>');
        // Without an arrow the whole token serves as both ends and the pitch stays level. "C5>G5"
        // gives from C5 and to G5. For noise this word is the cutoff, read by the same rules.
        const std::string from = pitch.substr(0, arrow), to = arrow == std::string::npos ? from : pitch.substr(arrow + 1);
        if (!SynthScoreParser::ParsePitch(from, v.fromHz) || !SynthScoreParser::ParsePitch(to, v.toHz))
            return "bad pitch '" + pitch + "'";
    }
    // The length is the last word of the head in either form.
    if (!ParseNumber(head.back(), v.seconds) || v.seconds <= 0 || v.seconds > kMaxSeconds)
        return "bad length '" + head.back() + "' (seconds, more than 0)";
    // Options come in pairs of name and value. A repeated option overwrites the earlier value.
    for (; i < words.size(); i += 2) {
        if (i + 1 >= words.size()) return "'" + words[i] + "' needs a value";
        float value = 0;
        // Zero is allowed here, unlike in a phrase's options.
        if (!ParseNumber(words[i + 1], value) || value < 0 || value > kMaxSeconds)
            return "bad value '" + words[i + 1] + "' for '" + words[i] + "'";
        if (words[i] == "attack") v.attack = value;
        else if (words[i] == "decay") v.decay = value;
        else if (words[i] == "at") v.at = value;
        else if (words[i] == "gain") v.gain = value;
        else return "'" + words[i] + "' belongs to melody voices";
    }
    return {};
}

std::string ParsePhrase(const std::vector<std::string>& words, SynthPhrase& p) {
    p.bass = words[0] == "bass";
    // Three words don't guarantee a note: "melody sine bpm 120" passes this test and is caught
    // below as having no notes.
    if (words.size() < 3) return words[0] + " needs '<wave> <notes...>'";
    if (!ParseWave(words[1], p.wave) || p.wave == SynthWave::Noise) return "unknown wave '" + words[1] + "' for " + words[0];
    size_t i = 2;
    for (; i < words.size() && !IsOption(words[i]); ++i) {
        const std::string& w = words[i];
        if (w == "-") {
            // A hold lengthens the entry before it, a rest included, so there has to be one.
            if (p.notes.empty()) return "'-' holds a note, so it cannot come first";
            ++p.notes.back().beats;
        } else if (w == ".") {
            // A rest is a note of 0 Hz lasting one beat.
            p.notes.push_back({0, 1});
        } else {
            SynthNote n;
            if (!SynthScoreParser::ParsePitch(w, n.hz)) return "bad note '" + w + "'";
            p.notes.push_back(n);
        }
        // Each word in the note list takes one beat, held or not: "C4 - . E4" makes three notes
        // and adds 4 beats.
        ++p.beats;
    }
    if (p.notes.empty()) return words[0] + " has no notes";
    for (; i < words.size(); i += 2) {
        if (i + 1 >= words.size()) return "'" + words[i] + "' needs a value";
        float value = 0;
        if (!ParseNumber(words[i + 1], value) || value <= 0) return "bad value '" + words[i + 1] + "' for '" + words[i] + "'";
        if (words[i] == "bpm") {
            if (value < 20 || value > 400) return "bpm must be 20..400, not '" + words[i + 1] + "'";
            p.bpm = value;
        } else if (words[i] == "gain") {
            p.gain = value;
        } else {
            return "'" + words[i] + "' belongs to one-shot voices";
        }
    }
    return {};
}

}  // namespace

// Accepts a frequency in hertz or a note name; the first character decides which. `hz` may already
// be changed when a plain number falls outside the range, so use it only if the result is true.
bool SynthScoreParser::ParsePitch(const std::string& token, float& hz) {
    if (token.empty()) return false;
    if (std::isdigit(static_cast<unsigned char>(token[0]))) return ParseNumber(token, hz) && hz >= kMinHz && hz <= kMaxHz;
    // Semitones above C within one octave, since octave numbers change at C and not at A.
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = token[0];
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (i < token.size() && token[i] == '#') { ++semitone; ++i; }
    else if (i < token.size() && token[i] == 'b') { --semitone; ++i; }
    // Exactly one digit must remain, so "C" and "C10" are both refused.
    if (i >= token.size() || token.size() - i > 1 || !std::isdigit(static_cast<unsigned char>(token[i]))) return false;
    const int octave = token[i] - '0';
    // MIDI numbering, where A4 is (4 + 1) * 12 + 9 = 69 and gives 440 Hz. C4 is 60, about 261.6
    // Hz. "Cb4" has semitone -1 and gives 59, the same as B3.
    const int midi = (octave + 1) * 12 + semitone;
    hz = 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
    return true;
}

engine::Result<SynthScore> SynthScoreParser::Parse(const std::string& text) {
    SynthScore score;
    std::istringstream in(text);
    int index = 0;
    for (std::string part; std::getline(in, part, ';');) {
        // Counted before blank parts are skipped, so the number in an error matches the text as
        // written: in "a;;b" the last part is 3.
        ++index;
        const std::vector<std::string> words = Words(part);
        // Allows a trailing semicolon, and guarantees the first word that the code below reads.
        if (words.empty()) continue;
        std::string error;
        if (words[0] == "melody" || words[0] == "bass") {
            SynthPhrase p;
            error = ParsePhrase(words, p);
            if (error.empty()) score.phrases.push_back(p);
        } else {
            SynthVoice v;
            error = ParseVoice(words, v);
            if (error.empty()) score.voices.push_back(v);
        }
        // The first bad part ends the parse, and no partial score is returned.
        if (!error.empty()) return engine::Error{"part " + std::to_string(index) + ": " + error};
    }
    if (score.voices.empty() && score.phrases.empty()) return engine::Error{"nothing to play"};
    if (score.IsMusic() && !score.voices.empty())
        return engine::Error{"music (melody, bass) and one-shot voices cannot be mixed"};
    if (score.IsMusic()) {
        bool tempo = false;
        for (const SynthPhrase& p : score.phrases) tempo = tempo || p.bpm > 0;
        if (!tempo) return engine::Error{"music needs a 'bpm' on its first phrase"};
    }
    return score;
}

}  // namespace art
