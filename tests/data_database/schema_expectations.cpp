/*
 * Holds the schema a file must end up with as one static list of tables. Each table carries the
 * step that creates it and its columns in declaration order, and each column is tagged with the
 * upgrade step that adds it. The columns helper turns compact groups of space-separated names, all
 * sharing one step, into that list in the order given, so a table can list a later step's column
 * before an earlier one's. expectedSchema builds the list once and returns it by reference;
 * expectedTable finds one table in it by name and throws when none matches.
 */
#include "schema_expectations.h"

#include <stdexcept>

namespace {

// Columns of one step, written compactly: "a b c".
std::vector<ExpectedColumn> columns(std::initializer_list<std::pair<const char*, int>> groups)
{
    // Groups are expanded in the order passed, and the names inside a group in their written
    // order, so the result keeps the caller's declaration order exactly.
    std::vector<ExpectedColumn> result;
    for (const auto& [names, step] : groups) {
        // SkipEmptyParts drops the empty pieces that doubled or trailing spaces would leave, e.g.
        // "a  b " gives only a and b; names are read as Latin-1.
        for (const QString& name : QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            result.push_back({name, step});
    }
    return result;
}

} // namespace

const std::vector<ExpectedTable>& expectedSchema()
{
    // A function-local static built on the first call only, so every caller gets the same vector
    // and the references expectedTable hands out stay valid; e.g. staff is created at step 4 with
    // joining_date and salary added at 6.
    static const std::vector<ExpectedTable> schema = {
        {"business_profile", 1, columns({{"id name address phone email gst_number pan_number logo_path website "
                                          "facebook instagram onboarding_complete", 1},
                                         {"pdf_footer_text pdf_footer_image_path", 5},
                                         {"created_at updated_at", 1}})},
        {"categories", 1, columns({{"id name created_at", 1}})},
        {"products", 1, columns({{"id name price", 1}, {"buy_price", 2}, {"stock", 1}, {"gst_percent", 11},
                                 {"sku barcode unit min_stock max_stock category_id image_path", 1},
                                 {"image_paths", 4}, {"description dimensions", 2}, {"warranty_info", 11},
                                 {"is_active", 8}, {"created_at updated_at", 1}})},
        {"customers", 1, columns({{"id name phone email address gst_number created_at updated_at", 1}})},
        {"vendors", 1, columns({{"id name phone email address gst_number", 1}, {"logo_path description", 4},
                                {"created_at updated_at", 1}})},
        {"transactions", 1, columns({{"id type status party_id party_name total_amount paid_amount payment_method "
                                      "notes invoice_number reference_id", 1},
                                     {"party_type", 3},
                                     {"shipping_name shipping_address shipping_phone", 11},
                                     {"created_at updated_at", 1}})},
        {"transaction_items", 1, columns({{"id transaction_id product_id product_name quantity price", 1},
                                          {"gst_percent gst_amount", 11},
                                          {"total", 1},
                                          {"description unit hsn_code serial_number warranty_info "
                                           "discount_percent discount_amount", 11}})},
        {"staff", 4, columns({{"id name phone email address role photo_path notes", 4},
                              {"joining_date salary", 6}, {"working_days document_paths", 7},
                              {"created_at updated_at", 4}})},
        {"staff_attendance", 6, columns({{"id staff_id date status check_in check_out notes created_at", 6}})},
        {"staff_tasks", 6, columns({{"id staff_id title description status priority due_date completed_at "
                                     "created_at updated_at", 6}})},
        {"amc_contracts", 8, columns({{"id customer_id customer_name product_name contract_number start_date "
                                       "end_date amount status notes reminder_days created_at updated_at", 8}})},
        {"followups", 8, columns({{"id customer_id customer_name title description follow_up_date status priority "
                                   "reminder_enabled completed_at created_at updated_at", 8}})},
        {"invoice_templates", 8, columns({{"id name template_type show_logo show_gst show_signature show_terms "
                                           "terms_text primary_color accent_color font_size", 8},
                                          {"col_item_no col_hsn col_unit col_discount col_warranty col_serial_no "
                                           "col_description", 9},
                                          {"header_bg_color header_text_color show_phone show_email show_address "
                                           "signature_align show_item_name col_price col_net_amount sub_show_gst "
                                           "sub_show_warranty sub_show_serial_no column_order", 10},
                                          {"created_at updated_at", 8}})},
        {"expense_categories", 11, columns({{"id name budget_limit created_at", 11}})},
        {"expenses", 11, columns({{"id category_id category_name amount date description payment_method "
                                   "is_recurring recurrence_frequency created_at updated_at", 11}})},
        {"amc_comments", 11, columns({{"id contract_id comment created_at", 11}})},
        {"followup_comments", 11, columns({{"id followup_id comment created_at", 11}})},
        {"staff_leaves", 11, columns({{"id staff_id staff_name from_date to_date leave_type status reason notes "
                                       "created_at updated_at", 11}})},
        {"holidays", 11, columns({{"id name date is_recurring_yearly overtime_percent notes created_at", 11}})},
    };
    return schema;
}

const ExpectedTable& expectedTable(const QString& name)
{
    // A linear scan by exact, case-sensitive name; the first table that matches is returned.
    for (const ExpectedTable& table : expectedSchema()) {
        if (table.name == name)
            return table;
    }
    // There is no fallback table, so an unknown name throws std::invalid_argument carrying that
    // name instead of returning anything.
    throw std::invalid_argument(name.toStdString());
}
