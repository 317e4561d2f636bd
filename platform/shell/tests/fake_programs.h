// Stand-in programs for the tests: shell scripts in a folder of their own that
// write down what they were started with, so that no real browser, mail
// program or recorder opens. PATH points at the folder while a FakePrograms lives.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <optional>
#include <string>
#include <vector>

namespace lafrance::platform::testing {

// What a stand-in was started with.
struct Started {
    std::string folder;             // its working folder
    std::vector<std::string> args;  // its arguments, one each
};

class FakePrograms {
public:
    FakePrograms() : savedPath_(qgetenv("PATH")), hadPath_(qEnvironmentVariableIsSet("PATH")) {
        qputenv("PATH", dir_.path().toLocal8Bit());
    }
    ~FakePrograms() {
        if (hadPath_) qputenv("PATH", savedPath_);
        else qunsetenv("PATH");
    }
    FakePrograms(const FakePrograms&) = delete;
    FakePrograms& operator=(const FakePrograms&) = delete;

    QString folder() const { return dir_.path(); }

    // A program `name` that records its start in `name`.started; `executable`
    // false leaves it unrunnable.
    void add(const QString& name, bool executable = true) {
        const QString record = recordOf(name);
        QFile f(dir_.filePath(name));
        if (!f.open(QIODevice::WriteOnly)) return;
        // Written aside, then moved into place: a reader sees all of it or nothing.
        f.write("#!/bin/sh\n{ pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" + record.toLocal8Bit() +
                ".part' && /bin/mv '" + record.toLocal8Bit() + ".part' '" + record.toLocal8Bit() + "'\n");
        f.close();
        f.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                    : QFile::ReadOwner | QFile::WriteOwner);
    }

    // The record of the program's start, waited for up to `seconds`; empty if it never came.
    std::optional<Started> waitForStart(const QString& name, int seconds = 10) const {
        const QString record = recordOf(name);
        QDeadlineTimer deadline(seconds * 1000);
        while (!QFile::exists(record)) {
            if (deadline.hasExpired()) return std::nullopt;
            QThread::msleep(5);
        }
        return read(record);
    }

    // Whether the program has left a record by now.
    bool started(const QString& name) const { return QFile::exists(recordOf(name)); }

    // Forgets the program's last start, for the next one to be seen.
    void forget(const QString& name) const { QFile::remove(recordOf(name)); }

private:
    QString recordOf(const QString& name) const { return dir_.filePath(name + ".started"); }

    static Started read(const QString& path) {
        QFile f(path);
        Started s;
        if (!f.open(QIODevice::ReadOnly)) return s;
        QList<QByteArray> lines = f.readAll().split('\n');
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        if (!lines.isEmpty()) s.folder = lines.takeFirst().toStdString();
        for (const QByteArray& l : lines) s.args.push_back(l.toStdString());
        return s;
    }

    QTemporaryDir dir_;
    QByteArray savedPath_;
    bool hadPath_;
};

}  // namespace lafrance::platform::testing
