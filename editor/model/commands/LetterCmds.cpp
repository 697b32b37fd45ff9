#include "editor/model/commands/LetterCmds.h"

IMPLEMENT_DYNAMIC(CTextColorCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CMonogramTextColorCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CTextLineColorCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CMonogramLineColorCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CTextLineSewCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CMonogramLineSewCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CTextRegionSewCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CMonogramRegionSewCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CTextKindCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CMonogramTextKindCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CTextLineKindCmd, CEditCmd)
