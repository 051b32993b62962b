// The headers that nearly every game file includes, precompiled once.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/flags.h"
#include "base/format.h"
#include "base/list.h"
#include "base/log.h"
#include "base/shared_string.h"
#include "base/text.h"
