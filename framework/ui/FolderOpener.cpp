#include "FolderOpener.h"

#include <cerrno>

#if JUCE_LINUX || JUCE_BSD
 #include <fcntl.h>
 #include <sys/wait.h>
 #include <unistd.h>
#endif

namespace orvek
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
// The program's path is looked up before forking: between fork and exec only
// calls that are safe in a child of a threaded process may run.
juce::File findOnPath (const juce::String& program)
{
    const auto path = juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/local/bin:/usr/bin:/bin");
    for (const auto& folder : juce::StringArray::fromTokens (path, ":", {}))
    {
        if (folder.isEmpty() || ! juce::File::isAbsolutePath (folder))
            continue;
        const auto candidate = juce::File (folder).getChildFile (program);
        if (candidate.existsAsFile() && access (candidate.getFullPathName().toRawUTF8(), X_OK) == 0)
            return candidate;
    }
    return {};
}
} // namespace

bool openFolderInFileBrowser (const juce::File& folder)
{
    if (! folder.createDirectory())
        return false;

    const auto opener = findOnPath ("xdg-open");
    if (opener == juce::File())
        return false;

    const std::string program = opener.getFullPathName().toStdString();
    const std::string argument = folder.getFullPathName().toStdString();
    char* const argv[] = { const_cast<char*> (program.c_str()), const_cast<char*> (argument.c_str()), nullptr };
    const int quiet = open ("/dev/null", O_RDWR | O_CLOEXEC);

    // The opener runs as a grandchild, so that it never stays behind as a
    // zombie of the host, and the middle child is reaped here at once.
    const pid_t child = fork();
    if (child == 0)
    {
        if (fork() == 0)
        {
            setsid();
            if (quiet >= 0)
            {
                dup2 (quiet, STDIN_FILENO);
                dup2 (quiet, STDOUT_FILENO);
                dup2 (quiet, STDERR_FILENO);
            }
            execv (argv[0], argv);
            _exit (127);
        }
        _exit (0);
    }

    if (quiet >= 0)
        close (quiet);
    if (child < 0)
        return false;

    int status = 0;
    while (waitpid (child, &status, 0) < 0 && errno == EINTR)
    {
    }
    return true;
}
#else
bool openFolderInFileBrowser (const juce::File& folder)
{
    return folder.createDirectory() && folder.startAsProcess();
}
#endif
} // namespace orvek
