// The platform core in one include: types, strings, collections, objects, files and archives.
#pragma once

#include "platform/core/Archive.h"
#include "platform/core/TypedArrays.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/core/TypedLists.h"
#include "platform/core/MemFile.h"
#include "platform/core/Object.h"
#include "platform/core/Point.h"
#include "platform/core/Rect.h"
#include "platform/core/StdioFile.h"
#include "platform/core/String.h"
#include "platform/core/StringW.h"
#include "platform/core/SystemPath.h"
#include "platform/core/Types.h"
