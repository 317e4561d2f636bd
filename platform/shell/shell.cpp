#include "shell.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "ascii.h"
#include "qt_text.h"
#include "queue.h"

namespace lafrance::platform {

namespace {

std::string_view textOf(const char* s) { return s ? std::string_view(s) : std::string_view(); }

// Only what the program's links use: a web page or a new mail. Anything else
// (a file, a folder, another program's scheme) is not the links' business.
bool openableAddress(std::string_view address) {
    for (char c : address)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return ascii::startsWithNoCase(address, "http://") || ascii::startsWithNoCase(address, "https://") ||
           ascii::startsWithNoCase(address, "mailto:");
}

// The program's full path, looked up on PATH unless it names a folder itself.
QString findProgram(const QString& name) {
    if (name.contains('/')) {
        const QFileInfo f(name);
        return f.isFile() && f.isExecutable() ? f.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(name);
}

bool isSoundRecorder(std::string_view program) {
    return ascii::equalNoCase(program, "sndrec32") || ascii::equalNoCase(program, "sndrec32.exe");
}

}  // namespace

int ShellExecuteA(const void* /*owner*/, const char* verb, const char* file, const char* /*parameters*/,
                  const char* folder, int /*showCommand*/) {
    const std::string_view v = textOf(verb);
    if (!v.empty() && !ascii::equalNoCase(v, "open")) return kShellNoAssociation;
    const std::string_view address = textOf(file);
    if (address.empty()) return kShellFileNotFound;
    if (!openableAddress(address)) return kShellAccessDenied;
    QString workingFolder = toQString(textOf(folder));
    if (workingFolder.isEmpty()) workingFolder = QDir::currentPath();
    else if (!QFileInfo(workingFolder).isDir()) return kShellPathNotFound;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return kShellNoAssociation;
    // The address is the opener's one argument: no shell reads it, and as it
    // starts with its scheme it cannot pass for an option.
    if (!QProcess::startDetached(opener, {toQString(address)}, workingFolder)) return kShellNoAssociation;
    return kShellHandedOn;
}

void RunProgram(std::string_view commandLine, int waitFlag) {
    std::vector<std::string> words = splitCommandLine(commandLine);
    QString program;
    if (!words.empty()) {
        if (isSoundRecorder(words.front())) {
            for (const char* recorder : kSoundRecorders) {
                program = findProgram(toQString(recorder));
                if (!program.isEmpty()) break;
            }
        } else {
            program = findProgram(toQString(words.front()));
        }
    }
    if (program.isEmpty()) {
        setErrorCode(kErrProgramNotFound);
        return;
    }
    QStringList arguments;
    for (std::size_t i = 1; i < words.size(); ++i) arguments << toQString(words[i]);
    bool started = false;
    if (waitFlag == 0) {
        started = QProcess::startDetached(program, arguments);
    } else {
        QProcess process;
        process.start(program, arguments);
        started = process.waitForStarted(-1);
        if (started) process.waitForFinished(-1);
    }
    setErrorCode(started ? 0 : kErrProgramNotFound);
}

std::vector<std::string> splitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (true) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i >= line.size()) break;
        std::string word;
        bool quoted = false;
        while (i < line.size() && (quoted || !blank(line[i]))) {
            if (line[i] == '\\') {
                std::size_t n = 0;
                while (i < line.size() && line[i] == '\\') ++n, ++i;
                if (i < line.size() && line[i] == '"') {
                    word.append(n / 2, '\\');
                    if (n % 2 == 1) {
                        word += '"';
                        ++i;
                    }
                } else {
                    word.append(n, '\\');
                }
            } else if (line[i] == '"') {
                if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    word += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                word += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Qt gives the folder without a trailing slash but for the root, and an empty
// text when the current directory cannot be read.
std::string PATH() { return fromQString(QDir::currentPath()); }

}  // namespace lafrance::platform
