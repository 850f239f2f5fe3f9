#pragma once

#include "data/models/record_comment.h"

struct FollowupCommentParent {
    static constexpr const char* idColumn = "followup_id";
};

// One row of `followup_comments`: parentId is the follow-up's id.
using FollowupComment = RecordComment<FollowupCommentParent>;
