// Services a game uses outside the frame: its own small files, where its data and a
// user's files live, and the questions and notices asked before start-up.
#include <korvex/core.h>
#include <korvex/desktop.h>

#include "core/last_error.h"
#include "core/paths.h"
#include "platform/platform_file_io.h"
#include "platform/platform_folders.h"
#include "platform/platform_window.h"

#include <string_view>

// A null path gives an empty string instead of reaching TranslatePath.
std::string EngineTranslatePath(const char* path)
{
    return path == nullptr ? std::string() : TranslatePath(path);
}

// Hands the path to the platform as written, without TranslatePath; a failure returns -1 with the
// platform's reason in the error text.
int EngineCreateEmptyFile(const char* path)
{
    if (path == nullptr) return SetLastErrorText("EngineCreateEmptyFile: no path given");
    if (!PlatformCreateNewFile(path))
        return SetLastErrorText("EngineCreateEmptyFile: cannot make %s: %s", path, PlatformLastFileError().c_str());
    return 0;
}

// The size bytes at data go through as one string_view and the path is not translated; the error
// text here carries no function name.
int EngineWriteFileAtomically(const char* path, const void* data, size_t size)
{
    if (path == nullptr) return SetLastErrorText("EngineWriteFileAtomically: no path given");
    if (!PlatformWriteFileAtomically(path, std::string_view(static_cast<const char*>(data), size)))
        return SetLastErrorText("cannot write %s: %s", path, PlatformLastFileError().c_str());
    return 0;
}

// Cuts the executable path at its last slash: "/opt/game/run" gives "/opt/game", "/run" gives "/"
// so the root is kept, and a path with no slash gives an empty string.
std::string EngineProgramFolder()
{
    const std::string program = PlatformExecutablePath();
    const size_t slash = program.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : program.substr(0, slash);
}

// Returns 1 for a file, 2 for a folder, and 0 for a null path, a missing path or any other kind;
// no error text is set.
int EnginePathKind(const char* path)
{
    if (path == nullptr) return 0;
    switch (PlatformKindOfPath(TranslatePath(path))) {
    case PlatformPathKind::File: return 1;
    case PlatformPathKind::Folder: return 2;
    case PlatformPathKind::Missing:
    case PlatformPathKind::Other: break;
    }
    return 0;
}

std::string EngineWorkingFolder() { return PlatformCurrentDirectory(); }

// The translated path is entered, but the error text names the path as the caller gave it.
int EngineSetWorkingFolder(const char* path)
{
    if (path == nullptr) return SetLastErrorText("EngineSetWorkingFolder: no path given");
    if (!PlatformSetCurrentDirectory(TranslatePath(path)))
        return SetLastErrorText("EngineSetWorkingFolder: cannot enter %s: %s", path, PlatformLastFileError().c_str());
    return 0;
}

// Gives 0 for a null path as well as for a folder the platform cannot write in, with no error text
// either way.
int EngineIsFolderWritable(const char* path)
{
    return path != nullptr && PlatformCanWriteIn(TranslatePath(path)) ? 1 : 0;
}

// Only the separators are normalised here, not the full TranslatePath used by the path queries.
int EngineCreateFolders(const char* path)
{
    if (path == nullptr) return SetLastErrorText("EngineCreateFolders: no path given");
    if (!PlatformCreateFolders(NormaliseSeparators(path)))
        return SetLastErrorText("EngineCreateFolders: cannot make %s: %s", path, PlatformLastFileError().c_str());
    return 0;
}

// An empty base folder gives an empty result; a null program appends only "/" to the base before
// normalising.
std::string EngineUserFolder(UserFolderKind kind, const char* program)
{
    const std::string base =
        PlatformUserFilesFolder(kind == UserFolderKind::Data ? PlatformUserFiles::Data : PlatformUserFiles::Config);
    if (base.empty()) return {};
    return NormaliseSeparators(base + "/" + (program == nullptr ? "" : program));
}

// Null labels fall back to the fixed defaults and null texts to empty ones; -1 from the platform
// means no dialog could be shown.
int EngineAskYesNo(const char* caption, const char* text, const char* yesLabel, const char* noLabel)
{
    const YesNoLabels labels{yesLabel == nullptr ? "はい" : yesLabel, noLabel == nullptr ? "いいえ" : noLabel};
    const int answer = PlatformAskYesNo(caption == nullptr ? "" : caption, text == nullptr ? "" : text, labels);
    if (answer == -1) return SetLastErrorText("EngineAskYesNo: no question can be shown on this desktop");
    return answer;
}

int EngineAskYesNoInWindow(const char* caption, const char* text, const char* yesLabel, const char* noLabel,
                           const char* rememberLabel, int* remembered)
{
    WindowQuestion question;
    question.caption = caption == nullptr ? "" : caption;
    question.text = text == nullptr ? "" : text;
    // Yes answers 1 on key Y, No answers 0 on key N, and Escape also gives 0.
    question.answers = {{yesLabel == nullptr ? "はい" : yesLabel, 'Y', 1}, {noLabel == nullptr ? "いいえ" : noLabel, 'N', 0}};
    question.highlighted = 1; // No, as in the message box
    question.escapeValue = 0;
    question.checkBoxLabel = rememberLabel == nullptr ? "" : rememberLabel;
    question.checkBoxKey = 'D';
    bool ticked = false;
    const int answer = PlatformAskInWindow(question, &ticked);
    // The check box state is written before the failure test, so *remembered is set even when -1
    // is returned.
    if (remembered != nullptr) *remembered = ticked ? 1 : 0;
    if (answer == -1) return SetLastErrorText("EngineAskYesNoInWindow: no question can be shown on this desktop");
    return answer;
}

int EngineShowNotice(const char* caption, const char* text, const char* okLabel)
{
    WindowQuestion notice;
    notice.caption = caption == nullptr ? "" : caption;
    notice.text = text == nullptr ? "" : text;
    notice.answers = {{okLabel == nullptr ? "OK" : okLabel, 0, 0}};
    // The only answer has value 0, so anything but -1 from the platform counts as success.
    if (PlatformAskInWindow(notice, nullptr) == -1)
        return SetLastErrorText("EngineShowNotice: no notice can be shown on this desktop");
    return 0;
}
