prefs set first 1
launch
frames 1
tap ExitButton
tap ExitConfirm
get platform.quit
call MainMenu.openLink https://example.org/a?b=c
get platform.url
call MainMenu.SendEmail
get platform.urls
