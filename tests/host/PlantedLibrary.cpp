// A library someone planted beside the module. Whatever loads it runs its
// constructor, which leaves the file named by $PAGEWRIGHT_PLANTED_MARKER, so
// a test sees whether it ever ran.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

__attribute__((constructor)) void LeaveMarker() {
    const char* marker = std::getenv("PAGEWRIGHT_PLANTED_MARKER");
    if (marker != nullptr) {
        const int fd = ::open(marker, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

}  // namespace
