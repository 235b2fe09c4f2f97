/*
 * Joins the fixed prefix and the three session values with single spaces; empty values still leave
 * their separators in place.
 */
#include "session/Caption.h"

namespace salvora {

std::string screenCaption(std::string_view coCode, std::string_view coName, std::string_view svType) {
    std::string caption = "Salvora - ";
    caption.append(coCode).append(" ").append(coName).append(" ").append(svType);
    return caption;
}

} // namespace salvora
