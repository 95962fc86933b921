#include "platform/picture_handout.h"

#include <emscripten.h>

namespace platform {

namespace {

// The picture as a file of its own: through the share sheet where the browser can share files
// (a tablet's), else as a download from a Blob. A share the grown-up cancels is not followed
// by a download. JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, bw_hand_out_file, (const char* path), {
    const name = UTF8ToString(path);
    let bytes;
    try {
        bytes = FS.readFile(name);
    } catch (error) {
        console.warn("handOutFile: cannot read " + name + ": " + error);
        return;
    }
    // Named for the game, not for the working file it was read from.
    const file = new File([bytes], "Bubbly Wheels.jpg", {type: "image/jpeg"});
    const download = () => {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(file);
        link.download = file.name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    };
    if (navigator.canShare && navigator.share && navigator.canShare({files: [file]})) {
        navigator.share({files: [file]}).catch((error) => {
            if (error.name !== "AbortError")
                download();
        });
    } else {
        download();
    }
});
// clang-format on

} // namespace

bool picturesHandedOut() {
    return true;
}

void handOutFile(const std::string& file) {
    bw_hand_out_file(file.c_str());
}

} // namespace platform
