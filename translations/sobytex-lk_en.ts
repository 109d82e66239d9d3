<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>AboutBox</name>
    <message>
        <source>версия 1_0</source>
        <translation>version 1_0</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>(для ПО прибора 5_3 и выше)</source>
        <translation>(for panel firmware 5_3 and later)</translation>
    </message>
    <message>
        <source>По вопросам работоспособности программы обращаться по e-mail: </source>
        <translation>For questions about the program&apos;s operation, write to: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Язык «%1» не поддерживается: укажите --lang ru или --lang en.</source>
        <translation>Language &quot;%1&quot; is not supported: give --lang ru or --lang en.</translation>
    </message>
    <message>
        <source>Параметр «--lang» указан больше одного раза: укажите его один раз.</source>
        <translation>Option &quot;--lang&quot; is given more than once: give it once.</translation>
    </message>
    <message>
        <source>Параметр «%1» указан больше одного раза: укажите его один раз. Параметры команды: sobytex-lk-cli %2 --help</source>
        <translation>Option &quot;%1&quot; is given more than once: give it once. The command&apos;s options: sobytex-lk-cli %2 --help</translation>
    </message>
    <message>
        <source>Неизвестная команда «%1».</source>
        <translation>Unknown command &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Использование: sobytex-lk-cli КОМАНДА [ПАРАМЕТРЫ]

Команды:
  decode    сырой журнал прибора -&gt; файл журнала .mes и отчет
  show      показать файл журнала .mes таблицей
  report    написать текстовый отчет по файлу журнала
  download  считать журнал с прибора (порт или встроенный имитатор)
  simulate  имитатор прибора на псевдотерминале (Linux)
  filter    выборка событий по критериям в новый файл журнала
  sync      сохранение с синхронизацией в архив Archive_Sobytex-LK.mes
  export    файл журнала -&gt; таблица CSV, книга Excel, JSON Lines или документ PDF
  stats     статистика событий по дням, источникам и типам

sobytex-lk-cli КОМАНДА --help показывает параметры команды.
Коды выхода: 0 успех, 1 ошибка или отказ, 2 неверный вызов, 3 журнал получен не полностью,
4 sync: нового нет (все события таблицы уже есть в файле).

--lang ru|en у любой команды: язык сообщений и вывода на терминал (без него - английский,
если язык системы английский, иначе русский). Записанные файлы от языка не зависят.
</source>
        <translation>Usage: sobytex-lk-cli COMMAND [OPTIONS]

Commands:
  decode    raw panel log -&gt; .mes log file and report
  show      show a .mes log file as a table
  report    write the text report of a log file
  download  download the log from the panel (a port or the built-in simulator)
  simulate  panel simulator on a pseudo-terminal (Linux)
  filter    events chosen by criteria into a new log file
  sync      save with synchronisation into the archive Archive_Sobytex-LK.mes
  export    log file -&gt; CSV table, Excel workbook, JSON Lines or PDF document
  stats     event statistics by day, source and type

sobytex-lk-cli COMMAND --help shows the options of a command.
Exit codes: 0 success, 1 failure or refusal, 2 wrong usage, 3 log not received in full,
4 sync: nothing new (every event of the table is in the file already).

--lang ru|en on any command: the language of messages and terminal output (without it English
when the system&apos;s language is English, otherwise Russian). Files written are the same in both.
</translation>
    </message>
</context>
<context>
    <name>EventVocabulary</name>
    <message>
        <source>Включение питания:</source>
        <comment>powerOn</comment>
        <translation>Power on:</translation>
    </message>
    <message>
        <source>Неиспр.питания:</source>
        <comment>powerFault</comment>
        <translation>Power fault:</translation>
    </message>
    <message>
        <source>Восст.питания:</source>
        <comment>powerRestored</comment>
        <translation>Power restored:</translation>
    </message>
    <message>
        <source>Вскрытие:</source>
        <comment>tamper</comment>
        <translation>Tamper:</translation>
    </message>
    <message>
        <source>Восст.вскрытия:</source>
        <comment>tamperRestored</comment>
        <translation>Tamper restored:</translation>
    </message>
    <message>
        <source>Блокировка РК:</source>
        <comment>remoteBlocked</comment>
        <translation>Radio channel blocked:</translation>
    </message>
    <message>
        <source>Восст. РК:</source>
        <comment>remoteRestored</comment>
        <translation>Radio channel restored:</translation>
    </message>
    <message>
        <source>Нет связи:</source>
        <comment>linkLost</comment>
        <translation>No link:</translation>
    </message>
    <message>
        <source>Восст.связи:</source>
        <comment>linkRestored</comment>
        <translation>Link restored:</translation>
    </message>
    <message>
        <source>Нет связи с МР:</source>
        <comment>moduleLinkLost</comment>
        <translation>No link to EM:</translation>
    </message>
    <message>
        <source>Восст.связи с МР:</source>
        <comment>moduleLinkRestored</comment>
        <translation>Link to EM restored:</translation>
    </message>
    <message>
        <source>Неиспр. ШС:</source>
        <comment>zoneFault</comment>
        <translation>Zone fault:</translation>
    </message>
    <message>
        <source>Восст. ШС:</source>
        <comment>zoneRestored</comment>
        <translation>Zone restored:</translation>
    </message>
    <message>
        <source>Тревога ШС:</source>
        <comment>zoneAlarm</comment>
        <translation>Zone alarm:</translation>
    </message>
    <message>
        <source>Пожар ШС:</source>
        <comment>zoneFire</comment>
        <translation>Zone fire:</translation>
    </message>
    <message>
        <source>  ШС:</source>
        <comment>zoneEvent</comment>
        <translation>  Zone:</translation>
    </message>
    <message>
        <source>автовзятие ШС:</source>
        <comment>zoneAutoArming</comment>
        <translation>Zone auto-arming:</translation>
    </message>
    <message>
        <source>Принял по коду</source>
        <comment>accepted</comment>
        <translation>Accepted by code</translation>
    </message>
    <message>
        <source>:ИСКЛЮЧЕН</source>
        <comment>excluded</comment>
        <translation>:OUT OF SERVICE</translation>
    </message>
    <message>
        <source>:ВКЛ.ОБСЛ</source>
        <comment>included</comment>
        <translation>:IN SERVICE</translation>
    </message>
    <message>
        <source>Неисправность</source>
        <comment>faultSystem</comment>
        <translation>Fault</translation>
    </message>
    <message>
        <source>Тревога </source>
        <comment>alarmSystem</comment>
        <translation>Alarm </translation>
    </message>
    <message>
        <source>Восстановление</source>
        <comment>restoralSystem</comment>
        <translation>Restoral</translation>
    </message>
    <message>
        <source>Неисправность</source>
        <comment>fault</comment>
        <translation>Fault</translation>
    </message>
    <message>
        <source>Восстановление</source>
        <comment>restoral</comment>
        <translation>Restoral</translation>
    </message>
    <message>
        <source>ВНИМАНИЕ </source>
        <comment>attention</comment>
        <translation>ATTENTION </translation>
    </message>
    <message>
        <source>Тревога </source>
        <comment>alarm</comment>
        <translation>Alarm </translation>
    </message>
    <message>
        <source>ПОЖАР </source>
        <comment>fire</comment>
        <translation>FIRE </translation>
    </message>
    <message>
        <source>Взят </source>
        <comment>armed</comment>
        <translation>Armed </translation>
    </message>
    <message>
        <source>Снят </source>
        <comment>disarmed</comment>
        <translation>Disarmed </translation>
    </message>
    <message>
        <source>пульт</source>
        <comment>panel</comment>
        <translation>panel</translation>
    </message>
    <message>
        <source>РПУ</source>
        <comment>rpu</comment>
        <translation>RPU</translation>
    </message>
    <message>
        <source>РПД</source>
        <comment>rpd</comment>
        <translation>RPD</translation>
    </message>
    <message>
        <source>система</source>
        <comment>system</comment>
        <translation>system</translation>
    </message>
    <message>
        <source>объект</source>
        <comment>object</comment>
        <translation>object</translation>
    </message>
    <message>
        <source>ОБЪЕКТ </source>
        <comment>objectNumbered</comment>
        <translation>OBJECT </translation>
    </message>
    <message>
        <source>объект:  автовзятие</source>
        <comment>objectAutoArming</comment>
        <translation>object:  auto-arming</translation>
    </message>
    <message>
        <source>:  автовзятие</source>
        <comment>autoArming</comment>
        <translation>:  auto-arming</translation>
    </message>
    <message>
        <source>Номер события</source>
        <comment>eventNumber</comment>
        <translation>Event number</translation>
    </message>
    <message>
        <source>  ШС:</source>
        <comment>rpdZones</comment>
        <translation>  Zone:</translation>
    </message>
    <message>
        <source>КТС</source>
        <comment>panicButton</comment>
        <translation>PB</translation>
    </message>
    <message>
        <source>Взят #</source>
        <comment>armedNumbered</comment>
        <translation>Armed #</translation>
    </message>
    <message>
        <source>Взят автоматически</source>
        <comment>armedAutomatically</comment>
        <translation>Armed automatically</translation>
    </message>
    <message>
        <source>!!!</source>
        <comment>gapMark</comment>
        <translation>!!!</translation>
    </message>
    <message>
        <source>ВОЗМОЖНА</source>
        <comment>gapPossible</comment>
        <translation>EVENTS MAY</translation>
    </message>
    <message>
        <source>ПОТЕРЯ СОБЫТИЙ</source>
        <comment>gapLoss</comment>
        <translation>HAVE BEEN LOST</translation>
    </message>
    <message>
        <source>ЗА ПЕРИОД</source>
        <comment>gapPeriod</comment>
        <translation>IN THE PERIOD</translation>
    </message>
    <message>
        <source>лет</source>
        <comment>gapYears</comment>
        <translation>years</translation>
    </message>
    <message>
        <source>мес.</source>
        <comment>gapMonths</comment>
        <translation>months</translation>
    </message>
    <message>
        <source>дн.</source>
        <comment>gapDays</comment>
        <translation>days</translation>
    </message>
    <message>
        <source>час.</source>
        <comment>gapHours</comment>
        <translation>hours</translation>
    </message>
    <message>
        <source>мин.</source>
        <comment>gapMinutes</comment>
        <translation>minutes</translation>
    </message>
    <message>
        <source>сек.</source>
        <comment>gapSeconds</comment>
        <translation>seconds</translation>
    </message>
    <message>
        <source>    !!!</source>
        <comment>gapEnd</comment>
        <translation>    !!!</translation>
    </message>
    <message>
        <source>№</source>
        <comment>headingNumber</comment>
        <translation>No.</translation>
    </message>
    <message>
        <source>Дата</source>
        <comment>headingDate</comment>
        <translation>Date</translation>
    </message>
    <message>
        <source>Время</source>
        <comment>headingTime</comment>
        <translation>Time</translation>
    </message>
    <message>
        <source>Cобытие</source>
        <comment>headingEvent</comment>
        <translation>Event</translation>
    </message>
    <message>
        <source>Область события</source>
        <comment>headingArea</comment>
        <translation>Event area</translation>
    </message>
    <message>
        <source>Детализация события</source>
        <comment>headingDetail</comment>
        <translation>Event detail</translation>
    </message>
    <message>
        <source>Источник события</source>
        <comment>headingSource</comment>
        <translation>Event source</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>← Назад</source>
        <translation>← Back</translation>
    </message>
    <message>
        <source>Вперёд →</source>
        <translation>Forward →</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Справка Sobytex-LK</source>
        <translation>Sobytex-LK Help</translation>
    </message>
    <message>
        <source>%1 — Справка Sobytex-LK</source>
        <translation>%1 — Sobytex-LK Help</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Русский</source>
        <translation>&amp;Russian</translation>
    </message>
    <message>
        <source>&amp;Английский</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>&amp;Татарский</source>
        <translation>&amp;Tatar</translation>
    </message>
</context>
</TS>
