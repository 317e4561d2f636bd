#pragma once

// The built-in pictures live in Qt's resource system under
// ":/assets/<built-in name>", e.g. ":/assets/CARTE-DE-FRANCE2_JPG",
// ":/assets/FLECH10[1]_GIF", ":/assets/MAIN_CUR".

namespace lafrance {

// Registers the pictures. They sit in a static library, whose resources the
// linker would otherwise drop; call once before the first picture is read.
void initAssets();

}  // namespace lafrance
