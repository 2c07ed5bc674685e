// The mode bits of what the program makes: a file or folder it creates is its owner's alone,
// unless the folder it is made in already lets its group make files there (a folder shared by
// the teachers of a school), where the usual modes stand, less the umask, as other programs
// make them. A folder merely readable by others (0755) is not shared that way: marks stay
// private in it. Files that exist keep their mode.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace svnx {

inline bool grantsGroup(int folderFd) {
    struct stat st {};
    return ::fstat(folderFd, &st) == 0 && (st.st_mode & S_IWGRP) != 0;
}

// The mode to create a new file with in the open folder.
inline mode_t newFileMode(int folderFd) {
    return grantsGroup(folderFd) ? 0666 : 0600;
}

// The mode to create a new folder with in the open folder.
inline mode_t newFolderMode(int folderFd) {
    return grantsGroup(folderFd) ? 0777 : 0700;
}

}  // namespace svnx
