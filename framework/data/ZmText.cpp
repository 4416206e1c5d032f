/*
 * Streams the text as a string_view, so width and fill apply.
 */
#include "framework/data/ZmText.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const ZmText& text) { return out << text.view(); }
