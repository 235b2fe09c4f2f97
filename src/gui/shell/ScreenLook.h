#pragma once

#include <QColor>
#include <QSize>

namespace salvora::gui {

// The look shared by every screen: white, a red banner at the top and a red line at the bottom.
inline const QColor kBannerRed{0xC4, 0x12, 0x30};
inline constexpr QSize kScreenSize{725, 533};      // 10875 by 7995 twips
inline constexpr QSize kLoginScreenSize{733, 567}; // 10995 by 8505 twips

} // namespace salvora::gui
