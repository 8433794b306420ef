#pragma once

/// Makes themed icons work where no icon theme is set (a bare X session, the offscreen
/// platform): searches the system's icon folders and falls back to Adwaita, which has MIME icons.
void EnsureIconTheme();
