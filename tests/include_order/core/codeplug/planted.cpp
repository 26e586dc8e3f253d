// Planted: a Qt header in the core.
#include <QString>

#include "codeplug/codeplug.h"
