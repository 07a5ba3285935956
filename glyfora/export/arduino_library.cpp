/*
 * Builds the files of a library folder in memory, then writes them to disk as a separate step.
 * ArduinoLibraryFiles derives the metadata, the source and the example sketches from one
 * LibraryDescription, so the names in them agree. WriteLibraryFolder takes that list in order,
 * makes the folder of each file and passes the bytes through an OutputTarget, stopping at the
 * first failure. The library's name goes into paths, JSON and include lines unchanged, so it has
 * to satisfy IsLibraryName beforehand.
 */
#include "arduino_library.h"

#include "firmware/firmware_text.h"
#include "firmware_header.h"
#include "output_target.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace glyfora {

namespace {

// Changes ASCII letters only, whatever the locale; digits and underscores pass through.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

// The text with every `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that itself contains the
    // searched text, such as my_glyph_font.h for glyph_font.h, is not replaced again. An empty
    // search text would match forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A string's text inside JSON quotes.
std::string JsonText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        // Control characters are dropped, not escaped. Without the cast, UTF-8 bytes from 0x80 up
        // would be negative where char is signed, and would be dropped too.
        if (static_cast<unsigned char>(c) >= 0x20)
            out += c;
    }
    return out;
}

std::string Sentence(const LibraryDescription& library) {
    return "Persian and Arabic-script text in " + library.family + " " + std::to_string(library.pixelSize) +
           " px for graphic displays: whole lines, joined, right to left.";
}

std::string Paragraph() {
    return "Draws UTF-8 lines of Persian, with Arabic-script letters joined in their forms, lam-alef, "
           "marks, and numbers and Latin words read left to right, through an Adafruit-GFX-style "
           "display object, a u8g2 display (in page mode too) or straight into an SSD1306-style page "
           "buffer. No heap, no floating point; the font stays in flash.";
}

std::string Properties(const LibraryDescription& library) {
    return "name=" + library.name + "\nversion=" + library.version +
           "\nauthor=glyfora-export\nmaintainer=glyfora-export\nsentence=" + Sentence(library) +
           "\nparagraph=" + Paragraph() +
           "\ncategory=Display\nurl=\narchitectures=*\nincludes=" + library.name + ".h\n";
}

// The name needs no JsonText because the characters IsLibraryName allows have no special meaning
// in JSON.
std::string PlatformIoJson(const LibraryDescription& library) {
    return "{\n  \"name\": \"" + library.name + "\",\n  \"version\": \"" + JsonText(library.version) +
           "\",\n  \"description\": \"" + JsonText(Sentence(library)) +
           "\",\n  \"keywords\": \"persian, farsi, arabic, font, text, display, oled, lcd, tft\",\n"
           "  \"frameworks\": \"*\",\n  \"platforms\": \"*\",\n  \"headers\": \"" +
           library.name + ".h\"\n}\n";
}

// The macro has to be defined before the include, since it asks the header for the function
// bodies; a prefix of tiny gives TINY_IMPLEMENTATION.
std::string Routines(const LibraryDescription& library) {
    const std::string upper = Upper(library.prefix);
    return "/* The tables and routines of the font, built once by the library. The header's options\n * (" +
           upper + "_MAX_LINE, " + upper + "_MEM, " + upper +
           "_READ8/16/32) go here, before the include. */\n#define " + upper +
           "_IMPLEMENTATION\n#include \"" + library.name + ".h\"\n";
}

// Makes a folder, and those above it; an existing folder is fine.
bool MakeFolder(const QByteArray& path, QString* error) {
    // The search starts at index 1 so that the slash of an absolute path does not give an empty
    // part: /a/b makes /a, then /a/b. When no slash is left, the whole path is the last part.
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (!part.isEmpty() && ::mkdir(part.constData(), 0777) != 0 && errno != EEXIST) {
            *error = "cannot make the folder \"" + PathForMessage(part) +
                     "\": " + QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (slash < 0)
            break;
    }
    // mkdir also reports EEXIST for an ordinary file, so the final path is checked to be a folder.
    struct stat status;
    if (::stat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        *error = "\"" + PathForMessage(path) + "\" is not a folder";
        return false;
    }
    return true;
}

} // namespace

bool IsLibraryName(const QByteArray& name) {
    // The empty name is refused first because front() and back() need a character.
    if (name.isEmpty() || name.size() > 63)
        return false;
    auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    // Requiring a letter or digit at both ends also refuses "." and "..", and names that would
    // look like an option.
    if (!plain(name.front()) || !plain(name.back()))
        return false;
    for (char c : name)
        if (!plain(c) && c != '_' && c != '.' && c != '-')
            return false;
    return true;
}

std::vector<LibraryFile> ArduinoLibraryFiles(const std::string& header, const LibraryDescription& library) {
    std::vector<LibraryFile> files{
        {"library.properties", Properties(library)},
        {"library.json", PlatformIoJson(library)},
        {"src/" + library.name + ".h", header},
        {"src/" + library.name + ".c", Routines(library)},
    };
    for (int i = 0; i < kArduinoExampleCount; ++i) {
        const std::string name = kArduinoExamples[i].name;
        const std::string text = Replaced(kArduinoExamples[i].text, "glyph_font.h", library.name + ".h");
        // The Arduino tools expect a sketch inside a folder of the same name.
        files.push_back({"examples/" + name + "/" + name + ".ino", WithPrefix(text, library.prefix)});
    }
    return files;
}

bool WriteLibraryFolder(const QByteArray& folder, const std::vector<LibraryFile>& files, QString* error) {
    for (const LibraryFile& file : files) {
        const QByteArray path = folder + '/' + QByteArray::fromStdString(file.path);
        if (!MakeFolder(path.left(path.lastIndexOf('/')), error))
            return false;
        OutputTarget target(path);
        // commit runs only after the whole text is written. Files committed before a later failure
        // stay in the folder.
        if (!target.open() || !target.write(QByteArray::fromStdString(file.text)) || !target.commit()) {
            *error = target.error();
            return false;
        }
    }
    return true;
}

} // namespace glyfora
