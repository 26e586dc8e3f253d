// Allowed: a codec standing on the image.
#pragma once

#include "codeplug/bcd.h"
