// RelayCardProgress: the card writer's progress callback. It carries each report to the window
// given as the writer's context as the wait dialog's step message, so the writer knows nothing
// of windows and the frame nothing of cards.
#pragma once

// Sends the frame's wait-dialog step (wParam the percentage) to the context window and returns
// its reply; 0 and nothing sent when the context is not a live window object of this program.
int RelayCardProgressReply(void* context, unsigned percent);

// The same as the card writer's callback (CCardSession::ProgressCallback): the writer has no use
// for the reply.
void RelayCardProgress(void* context, int percent);
