#include <gtest/gtest.h>

#include <set>
#include <string>

#include "datatier/config/ConfigurationKeys.h"

namespace {

struct Key {
    const char* text;
    const char* name;
};

// Stored settings and return files hold these texts: each constant must
// carry the text its name spells, and no two may share one.
#define KEY(name)                                                                                            \
    Key {                                                                                                    \
        name, #name                                                                                          \
    }
const Key keys[] = {
    KEY(ui_prop_autosave_cycle),
    KEY(ui_prop_main_wnd_x),
    KEY(ui_prop_main_wnd_y),
    KEY(ui_prop_main_wnd_width),
    KEY(ui_prop_main_wnd_height),
    KEY(ui_prop_navigator_wnd_x),
    KEY(ui_prop_navigator_wnd_y),
    KEY(ui_prop_navigator_wnd_width),
    KEY(ui_prop_navigator_wnd_height),
    KEY(ui_prop_main_cnt_x),
    KEY(ui_prop_main_cnt_y),
    KEY(ui_prop_main_cnt_width),
    KEY(ui_prop_main_cnt_height),
    KEY(ui_prop_last_upd_reminder),
    KEY(ui_prop_update_on_start),
    KEY(ui_prop_print_selected_forms),
    KEY(ui_prop_print_extra_copy),
    KEY(ui_prop_print_cover_page),
    KEY(ui_prop_print_forms_for_irs),
    KEY(ui_prop_print_supporting_forms),
    KEY(ui_prop_print_all_my_forms),
    KEY(ui_prop_print_mini_worksheets),
    KEY(ui_prop_print_itemized_lists),
    KEY(ui_prop_rvw_simulate_transfer),
    KEY(ui_prop_rvw_delete_xml_files),
    KEY(ui_prop_help_debug_javascript),
    KEY(ui_prop_ae_avail),
    KEY(ui_allow_AE_server_override),
    KEY(ui_AE_save_response_files),
    KEY(ui_prop_mv_lly_dir),
    KEY(ui_prop_gnry_open_dir),
    KEY(ui_prop_mavlet_gnry_rev),
    KEY(ui_prop_mavlet_gnry_ly_upd_rev),
    KEY(ui_prop_multinst_reviewed_text),
    KEY(ui_prop_multinst_not_reviewed_text),
    KEY(ui_prop_interview_topic_id),
    KEY(ui_prop_interview_instance),
    KEY(ui_prop_form_copy),
    KEY(ui_prop_temp_form_copy_available),
    KEY(ui_prop_interview_status_form_id),
    KEY(ui_prop_interview_start_state),
    KEY(ui_prop_file_topic_id),
    KEY(ui_prop_file_instance),
    KEY(ui_prop_file_start_state),
    KEY(ui_prop_plan_topic_id),
    KEY(ui_prop_plan_instance),
    KEY(ui_prop_plan_start_state),
    KEY(ui_prop_start_state_tab_screen),
    KEY(ui_prop_rnira_version),
    KEY(ui_prop_last_active_tab),
    KEY(ui_prop_last_state_tab_return_type),
    KEY(ui_prop_file_return_type),
    KEY(ui_prop_error_check_errors),
    KEY(ui_prop_file_efile_error_msgs),
    KEY(ui_prop_file_efile_warning_msgs),
    KEY(ui_prop_error_check_invoked),
    KEY(ui_prop_show_error_check_info),
    KEY(ui_prop_show_hide_interview_form),
    KEY(ui_prop_forms_with_data),
    KEY(ui_prop_import_status),
    KEY(ui_prop_lly_status),
    KEY(ui_review_requested),
    KEY(ui_memo),
    KEY(ui_review_msgbrd_user_id),
    KEY(ui_review_msgbrd_psswd),
    KEY(ui_review_question_one),
    KEY(ui_review_question_two),
    KEY(ui_review_question_three),
    KEY(ui_review_email_addr),
    KEY(ui_review_daytime_phone),
    KEY(ui_review_evening_phone),
    KEY(ui_prop_interview_topic_name),
    KEY(ui_prop_interview_status_field_id),
    KEY(ui_prop_file_topic_name),
    KEY(ui_prop_file_efile_reject_msgs),
    KEY(ui_prop_plan_topic_name),
    KEY(ui_prop_last_active_state_return_type),
    KEY(ui_prop_mv_open_dir),
    KEY(ui_prop_update_server),
    KEY(ui_prop_mavlet_updated),
    KEY(ui_prop_proxy_server),
    KEY(ui_prop_proxy_port),
    KEY(ui_prop_guid),
    KEY(ui_psswd),
    KEY(ui_prop_rvw_last_day),
    KEY(ui_prop_rvw_last_month),
    KEY(ui_prop_rvw_last_year),
    KEY(ui_prop_rvw_last_hour),
    KEY(ui_prop_rvw_last_minute),
    KEY(ui_prop_rvw_last_second),
    KEY(ui_prop_rvw_daylight_savings),
    KEY(ui_prop_rvw_too_early),
};
#undef KEY

TEST(ConfigurationKeys, EachKeyIsTheTextItsNameSpellsAndNoTwoShareOne) {
    std::set<std::string> seen;
    for (const Key& key : keys) {
        EXPECT_STREQ(key.text, key.name);
        EXPECT_TRUE(seen.insert(key.text).second) << key.text;
    }
}

} // namespace
