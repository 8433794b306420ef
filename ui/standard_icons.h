#pragma once

/// Hands the style's standard icons to the small-icon list, for where the theme has none.
void InstallStandardIcons();
