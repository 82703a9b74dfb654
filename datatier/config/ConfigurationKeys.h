#pragma once

// The keys under which the user interface keeps its remembered settings in
// the data tier: program settings in MavletConfiguration, per-return
// settings in the return (saved with it). Each constant is named by its key
// text. The texts are what stored settings and return files hold: never
// change one.

// ---- Program settings (MavletConfiguration) ----

// Integer, default -1: the AutoSave interval in minutes; -1 is off. Only a
// positive value starts the count-down.
inline constexpr char ui_prop_autosave_cycle[] = "ui_prop_autosave_cycle";

// Integer, default 0 each: the main window's normal rectangle in screen
// coordinates; all four 0 when it was closed maximised. With width and
// height both 0 the next start shows it maximised.
inline constexpr char ui_prop_main_wnd_x[] = "ui_prop_main_wnd_x";
inline constexpr char ui_prop_main_wnd_y[] = "ui_prop_main_wnd_y";
inline constexpr char ui_prop_main_wnd_width[] = "ui_prop_main_wnd_width";
inline constexpr char ui_prop_main_wnd_height[] = "ui_prop_main_wnd_height";

// Integer, defaults 200, 200, 0, 0: the topic navigator's normal rectangle;
// used only when width and height are both nonzero.
inline constexpr char ui_prop_navigator_wnd_x[] = "ui_prop_navigator_wnd_x";
inline constexpr char ui_prop_navigator_wnd_y[] = "ui_prop_navigator_wnd_y";
inline constexpr char ui_prop_navigator_wnd_width[] = "ui_prop_navigator_wnd_width";
inline constexpr char ui_prop_navigator_wnd_height[] = "ui_prop_navigator_wnd_height";

// Integer: the main window's content area in the main frame's client
// coordinates, written whenever the content is laid out. Defaults 0, 0 and
// 505 x 450 for the topic navigator, 628 x 528 for the report window.
inline constexpr char ui_prop_main_cnt_x[] = "ui_prop_main_cnt_x";
inline constexpr char ui_prop_main_cnt_y[] = "ui_prop_main_cnt_y";
inline constexpr char ui_prop_main_cnt_width[] = "ui_prop_main_cnt_width";
inline constexpr char ui_prop_main_cnt_height[] = "ui_prop_main_cnt_height";

// Integer, default 0: when the update reminder was last armed (seconds since
// 1970); 0 never, -1 "Don't remind me again.".
inline constexpr char ui_prop_last_upd_reminder[] = "ui_prop_last_upd_reminder";
// Boolean, default true: offer the online update at the next start (then
// cleared); false runs the automatic update instead.
inline constexpr char ui_prop_update_on_start[] = "ui_prop_update_on_start";

// Boolean: the print dialog's choices, read before it opens and written
// when it is confirmed. Defaults false, false, true, true, true, true,
// false, false.
inline constexpr char ui_prop_print_selected_forms[] = "ui_prop_print_selected_forms";
inline constexpr char ui_prop_print_extra_copy[] = "ui_prop_print_extra_copy";
inline constexpr char ui_prop_print_cover_page[] = "ui_prop_print_cover_page";
inline constexpr char ui_prop_print_forms_for_irs[] = "ui_prop_print_forms_for_irs";
inline constexpr char ui_prop_print_supporting_forms[] = "ui_prop_print_supporting_forms";
inline constexpr char ui_prop_print_all_my_forms[] = "ui_prop_print_all_my_forms";
inline constexpr char ui_prop_print_mini_worksheets[] = "ui_prop_print_mini_worksheets";
inline constexpr char ui_prop_print_itemized_lists[] = "ui_prop_print_itemized_lists";

// Boolean, defaults false and true: the professional-review upload skips the
// transfer (counting it a success); deletes the request file afterwards.
inline constexpr char ui_prop_rvw_simulate_transfer[] = "ui_prop_rvw_simulate_transfer";
inline constexpr char ui_prop_rvw_delete_xml_files[] = "ui_prop_rvw_delete_xml_files";
// Boolean, default false: Help Central puts ",DEBUG" into its addresses.
inline constexpr char ui_prop_help_debug_javascript[] = "ui_prop_help_debug_javascript";
// Integer, default 1: Auto Entry is offered only when exactly 1.
inline constexpr char ui_prop_ae_avail[] = "ui_prop_ae_avail";
// String, default "0", read as a decimal number (text that is not one is
// 0): the user may copy Auto Entry files instead of the server writing them.
inline constexpr char ui_allow_AE_server_override[] = "ui_allow_AE_server_override";
// String, default "0", read the same way: keep a copy of each Auto Entry
// response.
inline constexpr char ui_AE_save_response_files[] = "ui_AE_save_response_files";

// String: where the chooser of last year's return files starts (default:
// the returns folder); afterwards the file chosen.
inline constexpr char ui_prop_mv_lly_dir[] = "ui_prop_mv_lly_dir";
// String, default "": the donation-valuation program's data folder.
inline constexpr char ui_prop_gnry_open_dir[] = "ui_prop_gnry_open_dir";
// String, defaults "1" and "0": revisions handed to the donation-program
// import wizard.
inline constexpr char ui_prop_mavlet_gnry_rev[] = "ui_prop_mavlet_gnry_rev";
inline constexpr char ui_prop_mavlet_gnry_ly_upd_rev[] = "ui_prop_mavlet_gnry_ly_upd_rev";
// String, default "": labels in front of the entries of an instance list.
inline constexpr char ui_prop_multinst_reviewed_text[] = "ui_prop_multinst_reviewed_text";
inline constexpr char ui_prop_multinst_not_reviewed_text[] = "ui_prop_multinst_not_reviewed_text";

// ---- Per-return settings (TaxReturnHandle properties) ----

// 16-bit: the interview topic on show and its start state (1 in a new
// return).
inline constexpr char ui_prop_interview_topic_id[] = "ui_prop_interview_topic_id";
// Per-return, 16-bit: the instance of the interview topic on show (1 in a
// new return).
inline constexpr char ui_prop_interview_instance[] = "ui_prop_interview_instance";
// Per-return, 16-bit: the copy of the form shown with the current interview
// topic (1 in a new return). Where it is present it chooses the copy of a
// multi-copy form; otherwise the topic's instance does.
inline constexpr char ui_prop_form_copy[] = "ui_prop_form_copy";
// 16-bit, no default: a temporary form copy is available.
inline constexpr char ui_prop_temp_form_copy_available[] = "ui_prop_temp_form_copy_available";
// 16-bit, no default: the form whose status the interview shows.
inline constexpr char ui_prop_interview_status_form_id[] = "ui_prop_interview_status_form_id";
inline constexpr char ui_prop_interview_start_state[] = "ui_prop_interview_start_state";
// 16-bit: the File and Plan tabs' topic, instance and start state (1 each).
inline constexpr char ui_prop_file_topic_id[] = "ui_prop_file_topic_id";
inline constexpr char ui_prop_file_instance[] = "ui_prop_file_instance";
inline constexpr char ui_prop_file_start_state[] = "ui_prop_file_start_state";
inline constexpr char ui_prop_plan_topic_id[] = "ui_prop_plan_topic_id";
inline constexpr char ui_prop_plan_instance[] = "ui_prop_plan_instance";
inline constexpr char ui_prop_plan_start_state[] = "ui_prop_plan_start_state";
// 16-bit, 0 in a new return: the State tab's start screen.
inline constexpr char ui_prop_start_state_tab_screen[] = "ui_prop_start_state_tab_screen";
// 16-bit, 1 in a new return: version of the retirement-account request.
inline constexpr char ui_prop_rnira_version[] = "ui_prop_rnira_version";
// 16-bit, 5501 in a new return: the main tab last active (5501 Welcome,
// 5502 Federal, 5503 State, 5504 File, 5505 Plan), kept in the federal
// return.
inline constexpr char ui_prop_last_active_tab[] = "ui_prop_last_active_tab";
// 16-bit, 1 in a new return: the return type last shown under the State tab.
inline constexpr char ui_prop_last_state_tab_return_type[] = "ui_prop_last_state_tab_return_type";
// 16-bit, no default: the return type the File tab works on.
inline constexpr char ui_prop_file_return_type[] = "ui_prop_file_return_type";
// 16-bit, -1 in a new return: error counts of the last Error Check and of
// the e-file messages.
inline constexpr char ui_prop_error_check_errors[] = "ui_prop_error_check_errors";
inline constexpr char ui_prop_file_efile_error_msgs[] = "ui_prop_file_efile_error_msgs";
inline constexpr char ui_prop_file_efile_warning_msgs[] = "ui_prop_file_efile_warning_msgs";
// 8-bit, 0: whether the Error Check ran since the return was opened.
inline constexpr char ui_prop_error_check_invoked[] = "ui_prop_error_check_invoked";
// 8-bit, no default: absent, the final Error Check information box shows.
inline constexpr char ui_prop_show_error_check_info[] = "ui_prop_show_error_check_info";
// 8-bit, 1: the interview's form is shown beside it.
inline constexpr char ui_prop_show_hide_interview_form[] = "ui_prop_show_hide_interview_form";
// 8-bit: forms-with-data (0), import (1) and last-year (0) states of a new
// return.
inline constexpr char ui_prop_forms_with_data[] = "ui_prop_forms_with_data";
inline constexpr char ui_prop_import_status[] = "ui_prop_import_status";
inline constexpr char ui_prop_lly_status[] = "ui_prop_lly_status";
// 8-bit, no default: a professional review was requested.
inline constexpr char ui_review_requested[] = "ui_review_requested";
// String, "" in a new return: the memo pad.
inline constexpr char ui_memo[] = "ui_memo";
// String, no default: the review message board's user and password
// identifiers (new GUID texts when absent) and what the user typed in the
// review wizard.
inline constexpr char ui_review_msgbrd_user_id[] = "ui_review_msgbrd_user_id";
inline constexpr char ui_review_msgbrd_psswd[] = "ui_review_msgbrd_psswd";
inline constexpr char ui_review_question_one[] = "ui_review_question_one";
inline constexpr char ui_review_question_two[] = "ui_review_question_two";
inline constexpr char ui_review_question_three[] = "ui_review_question_three";
inline constexpr char ui_review_email_addr[] = "ui_review_email_addr";
inline constexpr char ui_review_daytime_phone[] = "ui_review_daytime_phone";
inline constexpr char ui_review_evening_phone[] = "ui_review_evening_phone";

// ---- Declared keys that nothing reads or writes; their texts are kept ----
inline constexpr char ui_prop_interview_topic_name[] = "ui_prop_interview_topic_name";
inline constexpr char ui_prop_interview_status_field_id[] = "ui_prop_interview_status_field_id";
inline constexpr char ui_prop_file_topic_name[] = "ui_prop_file_topic_name";
inline constexpr char ui_prop_file_efile_reject_msgs[] = "ui_prop_file_efile_reject_msgs";
inline constexpr char ui_prop_plan_topic_name[] = "ui_prop_plan_topic_name";
inline constexpr char ui_prop_last_active_state_return_type[] = "ui_prop_last_active_state_return_type";
inline constexpr char ui_prop_mv_open_dir[] = "ui_prop_mv_open_dir";
inline constexpr char ui_prop_update_server[] = "ui_prop_update_server";
inline constexpr char ui_prop_mavlet_updated[] = "ui_prop_mavlet_updated";
inline constexpr char ui_prop_proxy_server[] = "ui_prop_proxy_server";
inline constexpr char ui_prop_proxy_port[] = "ui_prop_proxy_port";
inline constexpr char ui_prop_guid[] = "ui_prop_guid";
inline constexpr char ui_psswd[] = "ui_psswd";
inline constexpr char ui_prop_rvw_last_day[] = "ui_prop_rvw_last_day";
inline constexpr char ui_prop_rvw_last_month[] = "ui_prop_rvw_last_month";
inline constexpr char ui_prop_rvw_last_year[] = "ui_prop_rvw_last_year";
inline constexpr char ui_prop_rvw_last_hour[] = "ui_prop_rvw_last_hour";
inline constexpr char ui_prop_rvw_last_minute[] = "ui_prop_rvw_last_minute";
inline constexpr char ui_prop_rvw_last_second[] = "ui_prop_rvw_last_second";
inline constexpr char ui_prop_rvw_daylight_savings[] = "ui_prop_rvw_daylight_savings";
inline constexpr char ui_prop_rvw_too_early[] = "ui_prop_rvw_too_early";
