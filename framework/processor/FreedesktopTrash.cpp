/*
 * Moves a file into the user's trash in the freedesktop layout. The file goes under files/, and a
 * matching .trashinfo under info/ records its percent-encoded original path and deletion time. A
 * free name is found by trying candidate names and reserving each one by creating its info file
 * exclusively. Only then is the file moved, by rename or, across file systems, by copy and delete.
 * A failed move after the reservation removes the info file again.
 */
#include "FreedesktopTrash.h"

#include "FolderListing.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvek::freedesktopTrash
{
namespace
{
bool pathExists (const juce::File& f)
{
    struct stat info;
    // lstat does not follow links, so a link whose target is gone still counts as present.
    return ::lstat (f.getFullPathName().toRawUTF8(), &info) == 0;
}

// The trash holds what the user threw away, so its folders are private.
bool ensureFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        return true;
    if (! folder.getParentDirectory().createDirectory())
        return false;
    // The parent is created first because mkdir makes one level only. The mode is still reduced by
    // the umask, and a folder that someone else created between the checks is accepted.
    return ::mkdir (folder.getFullPathName().toRawUTF8(), 0700) == 0 || folder.isDirectory();
}

// The file's own name first, then "name (2).ext" and so on, so that the
// extension survives and a restore brings back a usable file.
juce::String candidateName (const juce::File& file, int attempt)
{
    // Example: "Take.wav" gives "Take.wav", then "Take (2).wav", "Take (3).wav" and so on.
    if (attempt == 1)
        return file.getFileName();
    return file.getFileNameWithoutExtension() + " (" + juce::String (attempt) + ")" + file.getFileExtension();
}

bool writeAll (int fd, const juce::String& text)
{
    const char* data = text.toRawUTF8();
    auto remaining = std::strlen (data);
    // write may take only part of the data or be interrupted by a signal, so the loop continues
    // until every byte is out and retries on EINTR.
    while (remaining > 0)
    {
        const auto written = ::write (fd, data, remaining);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        remaining -= static_cast<size_t> (written);
    }
    return true;
}

// Creating the info file exclusively reserves the name against another
// process trashing a file of the same name at the same moment.
enum class Reservation { reserved, taken, failed };

Reservation reserveInfoFile (const juce::File& infoFile, const juce::File& original)
{
    const int fd = ::open (infoFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return errno == EEXIST ? Reservation::taken : Reservation::failed;

    const auto text = juce::String ("[Trash Info]\n")
                      + "Path=" + encodePath (original.getFullPathName()) + "\n"
                      + "DeletionDate=" + juce::Time::getCurrentTime().formatted ("%Y-%m-%dT%H:%M:%S") + "\n";
    const bool ok = writeAll (fd, text);
    const bool closed = ::close (fd) == 0;
    if (ok && closed)
        return Reservation::reserved;

    // A half-written info file is removed so that it does not keep the name reserved.
    infoFile.deleteFile();
    return Reservation::failed;
}

bool moveAcrossFileSystems (const juce::File& source, const juce::File& target)
{
    if (source.isDirectory())
    {
        if (source.copyDirectoryTo (target) && source.deleteRecursively())
            return true;
    }
    else if (source.copyFileTo (target) && source.deleteFile())
        return true;

    // Leave things as they were: the original stays, the partial copy goes.
    if (source.exists())
        target.deleteRecursively();
    return false;
}

bool moveInto (const juce::File& source, const juce::File& target)
{
    if (::rename (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
        return true;
    // rename fails with EXDEV when the trash lies on another file system; only then is the copy
    // fallback tried.
    return errno == EXDEV && moveAcrossFileSystems (source, target);
}
} // namespace

juce::File getHomeTrashFolder()
{
    // Only an absolute XDG_DATA_HOME is used; an empty or relative value falls back to the
    // default.
    if (const char* dataHome = std::getenv ("XDG_DATA_HOME"))
        if (dataHome[0] == '/')
            return juce::File (juce::CharPointer_UTF8 (dataHome)).getChildFile ("Trash");
    return juce::File ("~/.local/share/Trash");
}

juce::String encodePath (const juce::String& absolutePath)
{
    static const char* hex = "0123456789ABCDEF";
    juce::String encoded;
    for (const char* p = absolutePath.toRawUTF8(); *p != 0; ++p)
    {
        const auto c = static_cast<unsigned char> (*p);
        // Unreserved bytes and '/' pass through, and every other UTF-8 byte becomes %XX. So a
        // space becomes %20, and a two-byte character gives two escapes.
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                           || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain)
            encoded << static_cast<char> (c);
        else
            encoded << '%' << hex[c >> 4] << hex[c & 15];
    }
    return encoded;
}

bool moveToTrash (const juce::File& file)
{
    // An empty path or a missing file already counts as gone, hence true.
    if (file.getFullPathName().isEmpty() || ! pathExists (file))
        return true;

    const auto trash = getHomeTrashFolder();
    const auto filesFolder = trash.getChildFile ("files");
    const auto infoFolder = trash.getChildFile ("info");
    if (! ensureFolder (trash) || ! ensureFolder (filesFolder) || ! ensureFolder (infoFolder))
        return false;

    for (int attempt = 1; attempt <= 10000; ++attempt)
    {
        const auto name = candidateName (file, attempt);
        const auto target = childFile (filesFolder, name);
        // A name is skipped when files/ already holds it or another process owns its info file;
        // after 10000 names the function gives up.
        if (pathExists (target))
            continue;

        const auto infoFile = childFile (infoFolder, name + ".trashinfo");
        const auto reservation = reserveInfoFile (infoFile, file);
        if (reservation == Reservation::taken)
            continue;
        if (reservation == Reservation::failed)
            return false;

        if (moveInto (file, target))
            return true;

        // The move failed, so the reservation is released and the file stays where it was.
        infoFile.deleteFile();
        return false;
    }
    return false;
}
} // namespace orvek::freedesktopTrash
