#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "AnsiString.h"

class TForm;

// The system's own dialogs for choosing a file to write or to read. Names are
// UTF-8 and whole paths. Each backend shows them its own way.

// A kind of file the dialog offers: shown as "caption (*.extension)", and
// the extension a name typed without one is given while the kind is chosen.
// Two kinds may share an extension (a text file in two encodings).
struct FileKind {
    AnsiString caption;
    std::string extension;  // without its dot; empty for any file ("*")
};

struct ChosenFile {
    std::string name;      // the whole path
    std::size_t kind = 0;  // which of the kinds offered was chosen
};

// What the dialog opens with: its title, the folder it shows, the kinds it
// offers (`kind` chosen) and, for a save, the name it suggests.
struct FileQuestion {
    AnsiString title;
    std::string folder;
    std::vector<FileKind> kinds;
    std::size_t kind = 0;
    std::string suggestedName;
};

// Asks where to write a file. A name that is already a file's is written
// only once the user has agreed to replace it, in the dialog itself. None
// when the user cancels, and without a dialog once the program is ending or
// unattended (see Dialogs.h). The program's current folder stays as it was.
std::optional<ChosenFile> AskFileToSave(TForm* owner, const FileQuestion& question);

// Asks which existing file to read; none as for AskFileToSave.
std::optional<ChosenFile> AskFileToOpen(TForm* owner, const FileQuestion& question);
