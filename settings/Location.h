#pragma once
#include "settings/Names.h"

#include <QString>

// Where the settings file lives.
//
// Beside the executable, as a portable copy or our own per-user install has it, when the
// file there can be written or the folder is writable. A packaged program lives in
// /usr/bin, where nobody but root may write: there the file goes to the user's XDG
// configuration folder instead, so that a standard install keeps the user's choices.
namespace zv::location {

// What the choice depends on, gathered from the file system and the environment.
struct Facts {
    QString exeDir;              // the running executable's folder
    bool besideExists = false;   // the settings file is there already
    bool besideWritable = false; // ... and we may write it
    bool exeDirWritable = false; // we may create files in the executable's folder
    QString xdgConfigHome;       // $XDG_CONFIG_HOME as set; empty when unset
    QString home;                // the user's home folder
};

// The full path of the settings file for these facts. A file that exists but that we may
// not write, in a folder we may not write, does not count: otherwise a file that root once
// left in /usr/bin would make every other user's settings unwritable.
QString choose(const Facts& facts, const QString& name = QString(zv::settings::FileName));

// Looks at the executable's folder and at $XDG_CONFIG_HOME and $HOME.
Facts probe(const QString& exeDir, const QString& name = QString(zv::settings::FileName));

// The running executable's folder; works before the application object exists.
QString executableDir();

// The settings file as the choice falls now. Whoever keeps the settings of a run makes the
// choice once and keeps it (TOvcIniFileStore does), so that a file that appears or goes
// while the program runs does not move the settings elsewhere.
QString settingsFile(const QString& name = QString(zv::settings::FileName));

// Creates the folders missing on the way to the file, each with mode 0700, as the XDG
// base directory rules ask for a configuration folder. Returns whether the folder exists
// afterwards; when it does not, the write that follows reports the failure as any other.
bool makeFolderFor(const QString& filePath);

} // namespace zv::location
