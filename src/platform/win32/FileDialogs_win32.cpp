// The file dialogs on Win32: the shell's common item dialog (IFileSaveDialog,
// IFileOpenDialog), shown modal to the form. Texts are widened only here.
#include <windows.h>

#include <shobjidl.h>

#include <memory>

#include "Application.h"
#include "FileDialogs.h"
#include "NativeControl_win32.h"
#include "TForm.h"

namespace {

// Holds one COM reference and releases it once, whichever way the call ends.
template <class Interface>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() {
        if (p_) p_->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    Interface* operator->() const { return p_; }
    Interface* get() const { return p_; }
    // For the calls that hand a new reference out.
    Interface** Out() { return &p_; }
    void** OutVoid() { return reinterpret_cast<void**>(&p_); }

private:
    Interface* p_ = nullptr;
};

// The filter's strings must live until the dialog has copied them.
struct FileTypes {
    std::vector<std::wstring> names;
    std::vector<std::wstring> patterns;
    std::vector<COMDLG_FILTERSPEC> filters;
};

FileTypes TypesOf(const std::vector<FileKind>& kinds) {
    FileTypes types;
    for (const FileKind& kind : kinds) {
        const std::string pattern = kind.extension.empty() ? "*" : "*." + kind.extension;
        types.names.push_back(Widen(kind.caption.str() + " (" + pattern + ")"));
        types.patterns.push_back(Widen(pattern));
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        types.filters.push_back({types.names[i].c_str(), types.patterns[i].c_str()});
    }
    return types;
}

std::size_t KindIndex(const FileQuestion& question) {
    return question.kind < question.kinds.size() ? question.kind : 0;
}

// Sets the dialog up as the question says; false when the dialog refuses.
bool Prepare(IFileDialog* dialog, const FileQuestion& question, const FileTypes& types, bool save) {
    // The register is a file relative to the current folder: the dialog must
    // never move it.
    FILEOPENDIALOGOPTIONS options = 0;
    if (FAILED(dialog->GetOptions(&options))) return false;
    options |= FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR;
    options |= save ? FOS_OVERWRITEPROMPT : FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST;
    if (FAILED(dialog->SetOptions(options))) return false;
    if (FAILED(dialog->SetTitle(Widen(question.title).c_str()))) return false;

    if (!types.filters.empty()) {
        if (FAILED(dialog->SetFileTypes(static_cast<UINT>(types.filters.size()),
                                        types.filters.data())))
            return false;
        // The index is 1-based.
        dialog->SetFileTypeIndex(static_cast<UINT>(KindIndex(question) + 1));
        // The dialog gives a name typed without an extension the chosen
        // type's, and follows the type as the user picks another.
        const std::string& extension = question.kinds[KindIndex(question)].extension;
        if (save && !extension.empty()) dialog->SetDefaultExtension(Widen(extension).c_str());
    }
    if (save && !question.suggestedName.empty()) {
        dialog->SetFileName(Widen(question.suggestedName).c_str());
    }
    if (!question.folder.empty()) {
        // A folder that does not exist leaves the dialog where it would start.
        ComRef<IShellItem> folder;
        if (SUCCEEDED(SHCreateItemFromParsingName(Widen(question.folder).c_str(), nullptr,
                                                  IID_IShellItem, folder.OutVoid()))) {
            dialog->SetFolder(folder.get());
        }
    }
    return true;
}

// The chosen file once the dialog has closed with OK.
std::optional<ChosenFile> ResultOf(IFileDialog* dialog, const FileQuestion& question) {
    ComRef<IShellItem> item;
    if (FAILED(dialog->GetResult(item.Out()))) return std::nullopt;
    PWSTR path = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path) return std::nullopt;
    const std::unique_ptr<wchar_t, decltype(&CoTaskMemFree)> owned(path, &CoTaskMemFree);
    ChosenFile chosen;
    chosen.name = Narrow(owned.get());
    UINT index = 0;
    chosen.kind = KindIndex(question);
    if (SUCCEEDED(dialog->GetFileTypeIndex(&index)) && index >= 1 &&
        index <= question.kinds.size()) {
        chosen.kind = index - 1;
    }
    return chosen;
}

std::optional<ChosenFile> Ask(TForm* owner, const FileQuestion& question, bool save) {
    if (Application->Terminated() || Application->Unattended()) return std::nullopt;
    // Nothing may leave here as an exception: this runs inside a handler
    // whose caller is the window procedure.
    try {
        ComRef<IFileDialog> dialog;
        const HRESULT made =
            save ? CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IFileSaveDialog, dialog.OutVoid())
                 : CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IFileOpenDialog, dialog.OutVoid());
        if (FAILED(made)) return std::nullopt;
        const FileTypes types = TypesOf(question.kinds);
        if (!Prepare(dialog.get(), question, types, save)) return std::nullopt;
        // Modal to the form: the form is disabled while the dialog shows.
        HWND ownerWindow = owner ? HandleOf(owner) : GetActiveWindow();
        // Cancel is HRESULT_FROM_WIN32(ERROR_CANCELLED); it and every failure give none.
        if (FAILED(dialog->Show(ownerWindow))) return std::nullopt;
        return ResultOf(dialog.get(), question);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<ChosenFile> AskFileToSave(TForm* owner, const FileQuestion& question) {
    return Ask(owner, question, true);
}

std::optional<ChosenFile> AskFileToOpen(TForm* owner, const FileQuestion& question) {
    return Ask(owner, question, false);
}
