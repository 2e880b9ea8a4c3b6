// The maker's logo mark: a 90 x 240 RGBA PNG embedded in the library
// (assets/logo-mark.png, drawn by tools/logo/make_logo_mark.py).
#pragma once

#include <cstddef>

namespace orvek::embedded
{
extern const unsigned char logoMarkPng[];
extern const std::size_t logoMarkPngSize;
} // namespace orvek::embedded
