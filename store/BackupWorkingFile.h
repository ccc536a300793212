#pragma once

#include <QString>

// A backup is written under a working name beside its target and takes the target's name
// only once it is checked.
namespace BackupWorkingFile {

// "<target>.<pid>.copying": this process's working name for the target.
QString For(const QString& target);

// Removes the working files that a run killed or cut off while copying left in the folder:
// each is as large as data.db and would never go away. One written to within the last day
// may be another program's copy in progress and stays.
void RemoveLeftovers(const QString& folder);

} // namespace BackupWorkingFile
