/*
 * Turns a particle file, a property list in XML, into a ParticleConfig. The text is parsed into a
 * key-to-value map, a Reader converts the entries into typed fields, and the result is checked,
 * capped to fixed limits and given its texture. A broken field rejects the whole file, while an
 * unusable embedded texture is only logged. loadParticleConfig() remembers each outcome by file
 * name, failures included, until clearParticleConfigCache() is called. The caches are plain
 * statics without locking, so callers have to keep to one thread or synchronize themselves.
 */
#include "engine/nodes/particle_config.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <pugixml.hpp>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/services/assets.h"
#include "engine/services/picture_cache.h"

namespace engine {
namespace {

// A texture bigger than this after inflating is a damaged or hostile file, not a
// particle picture.
constexpr size_t kMaxTextureBytes = 16u << 20;

// One entry of the dict. number holds the parsed number, or 1 and 0 for true and false; text keeps
// the raw content. Elements such as array or data stay Other, which is an error only if a field
// asks for that key.
struct Value {
    enum class Kind { Number, String, Bool, Other } kind = Kind::Other;
    double number = 0;
    std::string text;
    std::string element;  // the value's element name, for messages
};

// Accepts a text only if all of it, apart from surrounding spaces, is one finite number: " +1.5 "
// gives 1.5, while "1.5px", "inf" and an empty text give nothing.
std::optional<double> parseNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Collects four 6-bit values into 24 bits and writes them as three bytes: "TWFu" becomes "Man".
// White space is skipped, since XML files often wrap long data. Any other foreign character, or
// data after the first '=', fails the decoding.
std::optional<std::vector<unsigned char>> decodeBase64(const std::string& text) {
    auto sextet = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<unsigned char> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    bool padded = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        int v = sextet(c);
        if (v < 0 || padded) return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<unsigned char>(bits >> 16));
            out.push_back(static_cast<unsigned char>(bits >> 8));
            out.push_back(static_cast<unsigned char>(bits));
            bits = 0;
            count = 0;
        }
    }
    // One leftover character carries 6 bits, too few for a byte. Two carry 12, of which the low 4
    // are filler: "TQ==" gives 1232, and 1232 >> 4 is 77, 'M'. Three carry 18 with 2 filler bits,
    // giving two bytes. Missing '=' signs are accepted.
    if (count == 1) return std::nullopt;
    if (count == 2) out.push_back(static_cast<unsigned char>(bits >> 4));
    if (count == 3) {
        out.push_back(static_cast<unsigned char>(bits >> 10));
        out.push_back(static_cast<unsigned char>(bits >> 2));
    }
    return out;
}

// Inflates gzip or zlib data (zlib tells them apart by their headers).
std::optional<std::vector<unsigned char>> inflateData(const std::vector<unsigned char>& in,
                                                      std::string* error) {
    z_stream stream{};
    // 15 is the largest window size, so streams written with any window can be read; adding 32
    // turns on the header detection.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        *error = "zlib failed to start";
        return std::nullopt;
    }
    // Starts at four times the input but at least 4096 bytes: 1000 bytes in give 4096, 10000 give
    // 40000.
    std::vector<unsigned char> out(std::max<size_t>(in.size() * 4, 4096));
    stream.next_in = const_cast<unsigned char*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // Grows only when the buffer is full, doubling up to the limit. A stream that still has
        // not ended with a full buffer of that size or more is refused, which bounds the memory a
        // small input can claim.
        if (stream.total_out == out.size()) {
            if (out.size() >= kMaxTextureBytes) {
                *error = "texture larger than 16 MB";
                inflateEnd(&stream);
                return std::nullopt;
            }
            out.resize(std::min(out.size() * 2, kMaxTextureBytes));
        }
        // Set again on every round, because resize() may have moved the buffer.
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            *error = std::string("not gzip or zlib data (") +
                     (stream.msg ? stream.msg : zError(status)) + ")";
            inflateEnd(&stream);
            return std::nullopt;
        }
        // All input is used and there is still room for output, yet the end of the stream was not
        // reached, so another call could make no progress.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            *error = "compressed texture is cut short";
            inflateEnd(&stream);
            return std::nullopt;
        }
    }
    // The buffer is usually larger than the data; cut it to what was written.
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

// Decodes the embedded texture and registers it under a name derived from its
// bytes, so two files that both call their texture "particle.png" keep their own
// pictures, and loading the same file again reuses the decoded one.
PicturePtr registerEmbeddedTexture(const std::string& base64, const std::string& textureFileName,
                                   std::string* error) {
    char hash[32];
    // The hash covers the base64 text, so the lookup below can succeed before anything is decoded.
    std::snprintf(hash, sizeof hash, "#%016zx", std::hash<std::string>{}(base64));
    std::string name = (textureFileName.empty() ? "particle-texture" : textureFileName) + hash;
    if (PicturePtr known = findPicture(name)) return known;

    auto bytes = decodeBase64(base64);
    if (!bytes) {
        *error = "textureImageData is not base64";
        return nullptr;
    }
    static constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The data may be a bare PNG or a compressed one. The size test comes first, so that a short
    // buffer is not read past its end.
    bool isPng = bytes->size() >= 8 && std::equal(kPngSignature, kPngSignature + 8, bytes->begin());
    if (!isPng) {
        auto inflated = inflateData(*bytes, error);
        if (!inflated) return nullptr;
        bytes = std::move(inflated);
    }
    std::string pngError;
    PicturePtr picture = decodePng(name, bytes->data(), bytes->size(), &pngError);
    if (!picture) {
        *error = "textureImageData is not a PNG (" + pngError + ")";
        return nullptr;
    }
    // Reached only with a decoded picture, so a failed texture leaves no entry behind and is tried
    // again next time.
    addPicture(name, picture);
    return picture;
}

// Typed access to the parsed values. A missing key leaves the output as it was, so a field keeps
// its default; a value of the wrong type records an error and also leaves it. The caller can
// therefore read many fields in a row and check error() once afterwards.
class Reader {
  public:
    explicit Reader(std::map<std::string, Value> values) : values_(std::move(values)) {}

    const Value* find(const std::string& key) const {
        auto found = values_.find(key);
        return found == values_.end() ? nullptr : &found->second;
    }

    void number(const std::string& key, float& out) {
        double value = out;
        if (!read(key, value)) return;
        // Tested before the cast, as a double can exceed what a float holds: 1e39 is finite here
        // but above the float maximum of about 3.4e38.
        if (std::fabs(value) > std::numeric_limits<float>::max()) {
            fail("key " + key + " is out of range");
            return;
        }
        out = static_cast<float>(value);
    }

    void integer(const std::string& key, int& out) {
        double value = out;
        if (!read(key, value)) return;
        if (value < -2147483648.0 || value > 2147483647.0) {
            fail("key " + key + " is out of range");
            return;
        }
        // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3. The range was
        // checked on the double, so the result fits an int.
        out = static_cast<int>(std::lround(value));
    }

    void color(const std::string& prefix, ParticleColor& out) {
        number(prefix + "Red", out.r);
        number(prefix + "Green", out.g);
        number(prefix + "Blue", out.b);
        number(prefix + "Alpha", out.a);
    }

    std::string text(const std::string& key) {
        const Value* v = find(key);
        if (!v) return {};
        if (v->kind != Value::Kind::String) {
            fail("key " + key + " holds <" + v->element + ">, not <string>");
            return {};
        }
        return v->text;
    }

    void fail(const std::string& message) {
        // Only the first failure is kept, so the log names the earliest bad key in reading order.
        if (error_.empty()) error_ = message;
    }
    const std::string& error() const { return error_; }

  private:
    // Returns false both for a missing key and for an unusable value, but only the second records
    // an error.
    bool read(const std::string& key, double& out) {
        const Value* v = find(key);
        if (!v) return false;
        switch (v->kind) {
            case Value::Kind::Number:
                out = v->number;
                return true;
            case Value::Kind::Bool:
                out = v->number;
                return true;
            case Value::Kind::String:
                // Some exporters write numbers as strings.
                if (auto parsed = parseNumber(v->text)) {
                    out = *parsed;
                    return true;
                }
                break;
            case Value::Kind::Other:
                break;
        }
        fail("key " + key + " is not a number (<" + v->element + ">" + v->text + ")");
        return false;
    }

    std::map<std::string, Value> values_;
    std::string error_;
};

std::optional<std::map<std::string, Value>> readDict(const pugi::xml_node& dict,
                                                     std::string* error) {
    std::map<std::string, Value> values;
    // Only direct children of the dict are visited, so keys inside a nested dict are not mistaken
    // for fields.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node node = key.next_sibling();
        while (node && node.type() != pugi::node_element) node = node.next_sibling();
        // The next element being another key means that this one has no value; without the test
        // every later pair would be read shifted.
        if (!node || std::string_view(node.name()) == "key") {
            *error = std::string("key ") + key.child_value() + " has no value";
            return std::nullopt;
        }
        Value value;
        value.element = node.name();
        value.text = node.child_value();
        if (value.element == "real" || value.element == "integer") {
            auto parsed = parseNumber(value.text);
            if (!parsed) {
                *error = std::string("key ") + key.child_value() + " is not a number (" +
                         value.text + ")";
                return std::nullopt;
            }
            value.kind = Value::Kind::Number;
            value.number = *parsed;
        } else if (value.element == "string") {
            value.kind = Value::Kind::String;
        } else if (value.element == "true" || value.element == "false") {
            value.kind = Value::Kind::Bool;
            value.number = value.element == "true" ? 1 : 0;
        }
        // If a key appears twice, the later value wins.
        values[key.child_value()] = std::move(value);
    }
    return values;
}

// An empty optional stands for a file that failed to load, which is different from a file not yet
// tried.
std::unordered_map<std::string, std::optional<ParticleConfig>>& configCache() {
    static std::unordered_map<std::string, std::optional<ParticleConfig>> configs;
    return configs;
}

// Keeps |value| + |variance| within `max`, the value first; what was capped
// goes into `capped` for the file's one log line.
void capPair(float& value, float& variance, float max, const char* key,
             std::vector<std::string>& capped) {
    // With a limit of 1000, 900 and 200 become 900 and 100, and -1200 and 50 become -1000 and 0.
    // copysign keeps the sign of the variance. Pairs within the limit return here untouched.
    if (std::fabs(value) + std::fabs(variance) <= max) return;
    const float oldValue = value, oldVariance = variance;
    value = std::clamp(value, -max, max);
    variance = std::copysign(std::min(std::fabs(variance), max - std::fabs(value)), variance);
    if (value != oldValue)
        capped.push_back(std::string(key) + " " + numberText(oldValue) + " to " +
                         numberText(value));
    if (variance != oldVariance)
        capped.push_back(std::string(key) + "Variance " + numberText(oldVariance) + " to " +
                         numberText(variance));
}

std::unordered_set<std::string>& budgetReported() {
    static std::unordered_set<std::string> files;
    return files;
}

// A regular file's text, parsed.
std::optional<ParticleConfig> readParticleFile(const std::string& file, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("particles unreadable: " + file + " (cannot open " + path + ")");
        return std::nullopt;
    }
    // Read to one byte past the limit, so a file that grows while it is read
    // is caught too.
    std::string text;
    char chunk[1 << 16];
    // The last read usually fills only part of the chunk and reports failure, so gcount() decides
    // whether bytes came in. The loop ends with the first chunk that takes the text over the
    // limit.
    while (text.size() <= kMaxParticleFileBytes &&
           (in.read(chunk, sizeof chunk) || in.gcount() > 0))
        text.append(chunk, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxParticleFileBytes) {
        log("particles unreadable: " + file + " (larger than " +
            std::to_string(kMaxParticleFileBytes >> 20) + " MB)");
        return std::nullopt;
    }
    return parseParticleConfig(text, file);
}

}  // namespace

// Works from text alone, without the file cache. Each rejection logs one line with nameForLog and
// returns an empty optional.
std::optional<ParticleConfig> parseParticleConfig(const std::string& xml,
                                                  const std::string& nameForLog) {
    auto reject = [&](const std::string& why) -> std::optional<ParticleConfig> {
        log("particles unreadable: " + nameForLog + " (" + why + ")");
        return std::nullopt;
    };

    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed)
        return reject(std::string("not XML: ") + parsed.description() + " at byte " +
                      std::to_string(parsed.offset));
    pugi::xml_node root = doc.document_element();
    // Takes a dict inside a plist element or a dict as the document's root.
    pugi::xml_node dict = std::string_view(root.name()) == "plist" ? root.child("dict") : root;
    if (std::string_view(dict.name()) != "dict") return reject("no top-level <dict>");

    std::string error;
    auto values = readDict(dict, &error);
    if (!values) return reject(error);
    Reader in(std::move(*values));
    // The one key a file must have; the others fall back to the defaults in ParticleConfig.
    if (!in.find("maxParticles")) return reject("no maxParticles");

    ParticleConfig c;
    int emitterType = 0, positionType = 0;
    in.integer("emitterType", emitterType);
    in.integer("positionType", positionType);
    in.integer("maxParticles", c.maxParticles);
    in.number("duration", c.duration);
    in.number("particleLifespan", c.particleLifespan);
    in.number("particleLifespanVariance", c.particleLifespanVariance);
    in.number("angle", c.angle);
    in.number("angleVariance", c.angleVariance);
    in.number("sourcePositionx", c.sourcePositionx);
    in.number("sourcePositiony", c.sourcePositiony);
    in.number("sourcePositionVariancex", c.sourcePositionVariancex);
    in.number("sourcePositionVariancey", c.sourcePositionVariancey);
    in.number("startParticleSize", c.startParticleSize);
    in.number("startParticleSizeVariance", c.startParticleSizeVariance);
    in.number("finishParticleSize", c.finishParticleSize);
    in.number("finishParticleSizeVariance", c.finishParticleSizeVariance);
    in.number("rotationStart", c.rotationStart);
    in.number("rotationStartVariance", c.rotationStartVariance);
    in.number("rotationEnd", c.rotationEnd);
    in.number("rotationEndVariance", c.rotationEndVariance);
    in.color("startColor", c.startColor);
    in.color("startColorVariance", c.startColorVariance);
    in.color("finishColor", c.finishColor);
    in.color("finishColorVariance", c.finishColorVariance);
    in.number("speed", c.speed);
    in.number("speedVariance", c.speedVariance);
    in.number("gravityx", c.gravityx);
    in.number("gravityy", c.gravityy);
    in.number("radialAcceleration", c.radialAcceleration);
    in.number("radialAccelVariance", c.radialAccelVariance);
    // Two spellings of the key fill the same field; if a file has both, this later read wins. The
    // tangential variance below works the same way.
    in.number("radialAccelerationVariance", c.radialAccelVariance);
    in.number("tangentialAcceleration", c.tangentialAcceleration);
    in.number("tangentialAccelVariance", c.tangentialAccelVariance);
    in.number("tangentialAccelerationVariance", c.tangentialAccelVariance);
    in.number("maxRadius", c.maxRadius);
    in.number("maxRadiusVariance", c.maxRadiusVariance);
    in.number("minRadius", c.minRadius);
    in.number("minRadiusVariance", c.minRadiusVariance);
    in.number("rotatePerSecond", c.rotatePerSecond);
    in.number("rotatePerSecondVariance", c.rotatePerSecondVariance);
    in.integer("blendFuncSource", c.blendFuncSource);
    in.integer("blendFuncDestination", c.blendFuncDestination);
    c.textureFileName = in.text("textureFileName");
    std::string imageData = in.text("textureImageData");
    // Has to come before the checks on the values: a field that failed to read still holds its
    // default, which would pass them.
    if (!in.error().empty()) return reject(in.error());

    // Checked while still an int, so that only a known value is cast to the enum. positionType is
    // handled likewise.
    if (emitterType != 0 && emitterType != 1)
        return reject("emitterType " + std::to_string(emitterType) + " is neither 0 nor 1");
    c.emitterType = static_cast<ParticleConfig::EmitterType>(emitterType);
    if (positionType < 0 || positionType > 2)
        return reject("positionType " + std::to_string(positionType) + " is not 0, 1 or 2");
    c.positionType = static_cast<ParticleConfig::PositionType>(positionType);
    if (c.maxParticles < 0) return reject("maxParticles is negative");

    // Without a rate of its own, a file gets the one that keeps maxParticles alive: 200 particles
    // living 4 seconds give 50 a second. This uses the values before capping. With a lifespan of 0
    // or less the default rate stays.
    if (in.find("emissionRate")) {
        in.number("emissionRate", c.emissionRate);
        // A second check, since this key is read after the first one.
        if (!in.error().empty()) return reject(in.error());
    } else if (c.particleLifespan > 0) {
        c.emissionRate = static_cast<float>(c.maxParticles) / c.particleLifespan;
    }
    if (c.emissionRate < 0) c.emissionRate = 0;
    std::vector<std::string> capped;
    // The caps come after the rejections: a value that is merely too large is reduced and logged,
    // and the effect still plays.
    if (c.maxParticles > kMaxParticleCount) {
        capped.push_back("maxParticles " + std::to_string(c.maxParticles) + " to " +
                         std::to_string(kMaxParticleCount));
        c.maxParticles = kMaxParticleCount;
    }
    if (c.emissionRate > kMaxEmissionRate) {
        capped.push_back("emissionRate " + numberText(c.emissionRate) + " to " +
                         numberText(kMaxEmissionRate));
        c.emissionRate = kMaxEmissionRate;
    }
    capPair(c.startParticleSize, c.startParticleSizeVariance, kMaxParticleSize, "startParticleSize",
            capped);
    // A finish size of exactly -1 is passed on unchanged, together with its variance.
    if (c.finishParticleSize != -1)
        capPair(c.finishParticleSize, c.finishParticleSizeVariance, kMaxParticleSize,
                "finishParticleSize", capped);
    capPair(c.speed, c.speedVariance, kMaxParticleSpeed, "speed", capped);
    capPair(c.particleLifespan, c.particleLifespanVariance, kMaxParticleLifespan,
            "particleLifespan", capped);
    if (!capped.empty()) {
        std::string line = "particles " + nameForLog + ": capped to what a scene can show:";
        for (size_t i = 0; i < capped.size(); ++i) line += (i ? ", " : " ") + capped[i];
        log(line);
    }

    // Starts with the picture file's name, which remains in use if there is no embedded texture or
    // it cannot be decoded. A decoded one replaces it with the name it was registered under.
    c.textureName = c.textureFileName;
    if (!imageData.empty()) {
        std::string textureError;
        c.embeddedTexture = registerEmbeddedTexture(imageData, c.textureFileName, &textureError);
        if (c.embeddedTexture) {
            c.textureName = c.embeddedTexture->name;
        } else {
            log("particles " + nameForLog + ": embedded texture unusable (" + textureError + ")" +
                (c.textureFileName.empty() ? "" : "; using " + c.textureFileName));
        }
    }
    return c;
}

// Reads a file at most once between cache clears. A missing or broken one is logged on the first
// call, and later calls get the empty result without another line.
std::optional<ParticleConfig> loadParticleConfig(const std::string& file) {
    auto& configs = configCache();
    if (auto found = configs.find(file); found != configs.end()) return found->second;

    std::optional<ParticleConfig> config;
    const std::string path = assetPath(file);
    std::string why;
    // The path is checked before it is opened, so a missing file and an unreadable one get
    // different log lines.
    switch (regularFileProblem(path, &why)) {
        case FileProblem::missing:
            log("particles missing: " + file + " (" + why + ")");
            break;
        case FileProblem::unreadable:
            log("particles unreadable: " + file + " (" + why + ")");
            break;
        case FileProblem::none:
            try {
                config = readParticleFile(file, path);
            } catch (const std::bad_alloc&) {
                // Running out of memory counts as an unreadable file and does not end the program;
                // the failure is cached like any other.
                config.reset();
                log("particles unreadable: " + file + " (out of memory)");
            }
            break;
    }
    configs.emplace(file, config);
    return config;
}

void reportParticleBudget(const std::string& file) {
    // insert() reports false for a name already in the set, so each file is logged once until the
    // caches are cleared, even if this is called every frame.
    if (!budgetReported().insert(file).second) return;
    log("particles " + file + ": live particles reached the budget of " +
        std::to_string(std::lround(kParticleAreaBudget)) +
        " square points; emitting only as they retire");
}

// Clears both records, so files are read again and their messages can appear again. Pictures
// already registered from embedded textures are not touched here.
void clearParticleConfigCache() {
    configCache().clear();
    budgetReported().clear();
}

}  // namespace engine
