launch
get Nobody.field
tap Nowhere/Child
call GameManager.loadLevel 99
