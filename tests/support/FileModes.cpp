/*
 * Lets tests make files and directories read-only for root as well, and check that the modes bind.
 * The guard saves the effective capability words, clears three bits and writes them back on
 * destruction; the probes simply try to open a file.
 */
#include "support/FileModes.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr unsigned kOverrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

struct Capabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the capability call fills two 32-bit words, so a single element would be
    // overrun.
    __user_cap_data_struct data[2]{};
};

bool read(Capabilities& caps)
{
    return syscall(SYS_capget, &caps.header, caps.data) == 0;
}

bool write(Capabilities& caps)
{
    return syscall(SYS_capset, &caps.header, caps.data) == 0;
}

} // namespace

WithoutRootOverride::WithoutRootOverride()
{
    if (geteuid() != 0)
        return;
    Capabilities caps;
    if (!read(caps))
        return;
    effective[0] = caps.data[0].effective;
    effective[1] = caps.data[1].effective;
    // Only the effective set is cut; the bits stay permitted, which lets the destructor raise them
    // again without privilege.
    caps.data[0].effective &= ~kOverrides;
    lowered = write(caps);
}

WithoutRootOverride::~WithoutRootOverride()
{
    if (!lowered)
        return;
    Capabilities caps;
    if (!read(caps))
        return;
    caps.data[0].effective = effective[0];
    caps.data[1].effective = effective[1];
    write(caps);
}

bool setMode(const std::string& path, unsigned mode)
{
    return chmod(path.c_str(), static_cast<mode_t>(mode)) == 0;
}

bool canCreateFileIn(const std::string& dir)
{
    const std::string probe = dir + (dir.empty() || dir.back() == '/' ? "" : "/") + ".write-probe";
    // O_EXCL refuses an existing probe file, so the unlink below removes only a file made here.
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

bool canWrite(const std::string& path)
{
    // Without O_CREAT or O_TRUNC the check neither makes a file nor changes its contents.
    const int fd = open(path.c_str(), O_WRONLY);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

} // namespace testsupport
