#pragma once

#include "data/models/record_comment.h"

struct AmcCommentParent {
    static constexpr const char* idColumn = "contract_id";
};

// One row of `amc_comments`: parentId is the contract's id.
using AmcComment = RecordComment<AmcCommentParent>;
