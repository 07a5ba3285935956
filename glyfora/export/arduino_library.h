#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace glyfora {

// One file of an Arduino library folder: its path inside the folder and its bytes.
struct LibraryFile {
    std::string path;
    std::string text;
};

// What a library folder says of its font.
struct LibraryDescription {
    std::string name;   // the folder's name, the library's, and its header's (NAME.h)
    std::string prefix; // of the font's routines
    std::string family; // the face
    int pixelSize = 0;
    std::string version;
};

// Whether a folder's name can name an Arduino library and its header: letters and digits, with
// _ . - inside, at most 63 characters.
bool IsLibraryName(const QByteArray& name);

// The files of an Arduino library folder (also a PlatformIO library) for a font header:
// library.properties, library.json, src/NAME.h (the header), src/NAME.c (the routines, built
// once by the library) and an example sketch for each way of drawing.
std::vector<LibraryFile> ArduinoLibraryFiles(const std::string& header, const LibraryDescription& library);

// Writes the files into the folder, making it and the folders inside it as needed; each file
// is written whole or not at all. False with one line in *error when something cannot be made
// or written.
bool WriteLibraryFolder(const QByteArray& folder, const std::vector<LibraryFile>& files, QString* error);

} // namespace glyfora
